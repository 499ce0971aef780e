#include "shell/StartUp.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
    if (!dir || !isFolder(*dir))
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

namespace {

const QString kInstallMark = QStringLiteral("install");

// Whether any word list names the word (a list that cannot be read counts as naming it:
// its media are kept until it can).
bool listed(const WordFiles& files, const QString& word) {
    for (const QString& list :
         {wordfile::kDatabase1, wordfile::kDatabase2, wordfile::kMyDatabase}) {
        try {
            // Read as it is: a missing list is not made here (that is the first run's sign).
            const QByteArray bytes = files.readAll(list);
            for (qsizetype at = 0; at + kWordWidth <= bytes.size(); at += kRecordBytes)
                if (fromCp1252(QByteArrayView(bytes).sliced(at, kWordWidth)).trimmed() == word)
                    return true;
        } catch (const RunTimeError&) {
            return true;
        }
    }
    return false;
}

// The marks of installs that were ended before their list named the word: their media go,
// then the mark. A mark that a running copy still holds is left alone.
void removeCutInstalls(App& app, int folder) {
    static const QRegularExpression kMark(
        QStringLiteral("^\\.%1-[A-Za-z0-9]{6}$").arg(kInstallMark));
    removeUnheld(folder, kMark, 64, [&](const QByteArray& head) {
        const QString w = QString::fromUtf8(head).trimmed();
        if (!listed(app.words(), w))
            for (MediaKind kind : {MediaKind::Picture, MediaKind::Recording, MediaKind::Video})
                if (const auto media = wordMediaPath(w, kind)) app.words().remove(*media);
    });
}

}  // namespace

int markInstall(TempFile& mark, const TempFile& beside, const QString& word) {
    mark = TempFile(beside.folder(), QFileInfo(beside.path()).absolutePath(), kInstallMark);
    if (!mark.ok()) return mark.error();
    const QByteArray text = word.toUtf8() + '\n';
    int err = mark.write(text.constData(), text.size());
    if (!err) err = mark.finish(newFileMode());
    if (err) mark.drop();
    return err;
}

void removeWriteLeftovers(App& app) {
    const DriveC& drive = app.platform().drive();
    const Beneath beneath = drive.beneath();
    for (const char* folder : {"c:\\twdemo\\wd", "c:\\twdemo\\av"}) {
        // Only a folder reached beneath the drive folder is tidied.
        const auto host = drive.resolve(QString::fromLatin1(folder));
        if (!host) continue;
        const int fd = beneath.open(*host, O_PATH | O_DIRECTORY);
        if (fd < 0) continue;
        removeCutInstalls(app, fd);
        removeLeftovers(fd);
        ::close(fd);
    }
}

}  // namespace bs
