#include "shell/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "shell/App.h"

namespace bs {

HandOverDecision editionHandOver(Edition running, QSize s) {
    auto fitting = [&]() -> std::optional<Edition> {
        if (s == QSize(800, 600)) return Edition::E800;
        if (s == QSize(1024, 768)) return Edition::E1024;
        if (s == QSize(1280, 1024)) return Edition::E1280;
        if (s.width() > 1024) return Edition::E1024;
        return std::nullopt;
    }();
    if (!fitting) return {HandOverAction::Notice, running};
    if (*fitting == running) return {HandOverAction::GoOn, running};
    return {HandOverAction::Start, *fitting};
}

namespace {

QByteArray freshDatabase() {
    QByteArray out;
    out.reserve(kRecordBytes * kRecordsPerFile);
    for (int n = 1; n <= kRecordsPerFile; ++n) {
        // Only the word field is assigned; the other bytes of the buffer stay zero.
        const WordRecord r = WordRecord::withWord(n == 1 ? QStringLiteral("CLOWN") : kEmptySlot);
        out.append(r.bytes.data(), kRecordBytes);
    }
    return out;
}

// Writes bytes under a temporary name beside the target and renames it into place.
bool writeInPlace(const QString& host, const QByteArray& bytes) {
    const QString tmp = host + ".new";
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.close();
        QFile::remove(tmp);
        return false;
    }
    f.close();
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(host).constData()) != 0) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

}  // namespace

void firstRunSetup(App& app) {
    const WordFiles& files = app.words();
    const QString folder = QStringLiteral("c:\\twdemo\\wd");
    auto fail = [&](const QString& what) {
        app.message(QStringLiteral("Brainsprout cannot create its word lists.\n\n%1\n\n"
                                   "Please reinstall Brainsprout, then start it again.")
                        .arg(what));
        app.platform().endProgram();
    };
    const auto dir = app.platform().drive().resolve(folder);
    if (!dir || !QFileInfo(*dir).isDir())
        fail(QStringLiteral("The folder %1 is missing.").arg(folder));

    const QByteArray fresh = freshDatabase();
    auto place = [&](const QString& path, const QByteArray& bytes) {
        if (!writeInPlace(files.hostPath(path), bytes))
            fail(QStringLiteral("The file %1 cannot be written.").arg(path));
    };

    if (app.edition() != Edition::E800) {
        // selectedDatabase = Database 1: record 1 of "datab.ddt", the rest of the file kept.
        const QString host = files.hostPath(wordfile::kSelected);
        QByteArray datab;
        if (QFile f(host); f.open(QIODevice::ReadOnly)) datab = f.readAll();
        const WordRecord r = WordRecord::withWord(QStringLiteral("1"));
        if (datab.size() < kRecordBytes) datab.resize(kRecordBytes);
        datab.replace(0, kRecordBytes, QByteArray(r.bytes.data(), kRecordBytes));
        place(wordfile::kSelected, datab);
    }
    place(wordfile::kSpare, fresh);
    place(wordfile::kTemplate, fresh);
    place(wordfile::kMyDatabase, fresh);
    // Last: its presence tells every later start that the first run is done.
    place(wordfile::kDatabase2, fresh);
}

}  // namespace bs
