#include "shell/StartUp.h"

#include <QFileInfo>

#include "platform/SafeFile.h"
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

}  // namespace

void firstRunSetup(App& app) {
    const WordFiles& files = app.words();
    const QString folder = QStringLiteral("c:\\twdemo\\wd");
    auto fail = [&](const QString& what, const QString& remedy) {
        app.message(QStringLiteral("Brainsprout cannot create its word lists.\n\n%1\n\n%2")
                        .arg(what, remedy));
        app.platform().endProgram();
    };
    const auto dir = app.platform().drive().resolve(folder);
    if (!dir || !QFileInfo(*dir).isDir())
        fail(QStringLiteral("The folder %1 is missing.").arg(folder),
             QStringLiteral("Please reinstall Brainsprout, then start it again."));

    const QByteArray fresh = freshDatabase();
    auto place = [&](const QString& path, const QByteArray& bytes) {
        const QString failed = files.replace(path, bytes);
        if (!failed.isEmpty())
            fail(failed, QStringLiteral("Make room on the disk, or let Brainsprout write into "
                                        "its folder %1, then start it again.")
                             .arg(folder));
    };

    if (app.edition() != Edition::E800) {
        // selectedDatabase = Database 1: record 1 of "datab.ddt", the rest of the file kept.
        QByteArray datab;
        try {
            datab = files.readAll(wordfile::kSelected);
        } catch (const RunTimeError&) {
            // Not a file that can be read: replacing it below says why.
        }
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

void removeWriteLeftovers(App& app) {
    const DriveC& drive = app.platform().drive();
    for (const char* folder : {"c:\\twdemo\\wd", "c:\\twdemo\\av"}) {
        // Only a folder inside the drive folder is tidied.
        const auto host = drive.resolveForWrite(QString::fromLatin1(folder));
        if (host && QFileInfo(*host).isDir()) removeLeftovers(*host);
    }
}

}  // namespace bs
