#include "words/WordInstall.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/DriveC.h"
#include "shell/Screen.h"
#include "shell/StartUp.h"

namespace bs::create {

namespace {

const QString kMediaFolder = QStringLiteral("c:\\twdemo\\av");

struct TemplateRow {
    int choice;
    const char* picture;
    const char* sound;
    const char* video;
};
const TemplateRow kTemplates[] = {
    {1, "c:\\twdemo\\wd\\word.jpg", "c:\\twdemo\\wd\\pop.wav", "c:\\twdemo\\wd\\WellDone.avi"},
    {2, "c:\\twdemo\\wd\\name.jpg", "c:\\twdemo\\wd\\harp.wav", "c:\\twdemo\\wd\\VeryGood.avi"},
    {3, nullptr, nullptr, "c:\\twdemo\\wd\\NoVideo.avi"},
    {kSample, "c:\\twdemo\\wd\\sample.jpg", "c:\\twdemo\\wd\\sample.wav",
     "c:\\twdemo\\wd\\sample.avi"},
};

constexpr MediaKind kKinds[] = {MediaKind::Picture, MediaKind::Recording, MediaKind::Video};

const MediaChoice& choiceOf(const CreateChoices& c, MediaKind kind) {
    return kind == MediaKind::Picture     ? c.picture
           : kind == MediaKind::Recording ? c.sound
                                          : c.video;
}

bool refused(const QString& typed) {
    for (const RefusedWord& r : kRefusedWords) {
        const QString entry = QLatin1String(r.entry);
        if (r.prefix == 0 ? typed == entry : typed.left(r.prefix) == entry) return true;
    }
    return false;
}

// A record whose word field holds a word (not a free slot, not the zero bytes read beyond
// the end of a short file, not blanks).
bool holdsWord(const WordRecord& r) {
    const QString w = r.word();
    if (w == kEmptySlot) return false;
    for (QChar c : w)
        if (c != ' ' && c != QChar(0)) return true;
    return false;
}

WordRecord recordAt(const QByteArray& file, int index) {
    WordRecord r;
    const QByteArray b = file.mid(qsizetype(index) * kRecordBytes, kRecordBytes);
    std::copy(b.begin(), b.end(), r.bytes.begin());
    return r;
}

bool saysDiskFull(const QString& message) {
    return message.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))) ||
           message.contains(QString::fromLocal8Bit(std::strerror(EDQUOT)));
}

}  // namespace

const RefusedWord kRefusedWords[16] = {
    {4, "FUCK"},    {4, "fuck"},    {4, "CUNT"}, {4, "cunt"}, {4, "SHIT"}, {4, "shit"},
    {7, "BASTARD"}, {7, "bastard"}, {0, "ARS"},  {0, "ars"},  {0, "FART"}, {0, "fart"},
    {0, "BITCH"},   {0, "bitch"},   {0, "PISS"}, {0, "piss"},
};

std::optional<QString> templateFile(MediaKind kind, int choice) {
    for (const TemplateRow& row : kTemplates) {
        if (row.choice != choice) continue;
        const char* f = kind == MediaKind::Picture     ? row.picture
                        : kind == MediaKind::Recording ? row.sound
                                                       : row.video;
        if (f) return QString::fromLatin1(f);
    }
    return std::nullopt;
}

bool wordPasses(const QString& typed) {
    return typed.size() >= 2 && typed.size() <= kWordWidth && !refused(typed);
}

std::optional<QString> wordToInstall(const QString& typed) {
    if (!wordPasses(typed)) return std::nullopt;
    // Plain letters only: they have one capital each, and nothing else may become part of
    // a file name.
    for (QChar c : typed)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    return typed.toUpper();
}

int findWord(const WordFiles& files, const QString& paddedWord) {
    const QString wanted = fixedWord(paddedWord);
    for (int db : {1, 2}) {
        const QByteArray file = files.readAll(databaseFile(db));
        for (int n = 0; n < kRecordsPerFile - 1; ++n)
            if (recordAt(file, n).word() == wanted) return db;
    }
    return 0;
}

bool databaseFull(const WordFiles& files, const QString& path) {
    return holdsWord(files.read(path, kRecordsPerFile - 1));
}

QByteArray withWordFirst(const QByteArray& scratch, const QByteArray& database,
                         const QString& paddedWord, std::optional<QChar> accent) {
    std::vector<WordRecord> out;
    out.reserve(kRecordsPerFile);
    for (int n = 0; n < kRecordsPerFile; ++n) {
        WordRecord r = recordAt(scratch, n);
        r.setWord(kEmptySlot);
        if (accent) r.setAccentLetter(*accent);
        out.push_back(r);
    }
    out[0].setWord(paddedWord);
    size_t next = 1;
    for (int n = 0; n < kRecordsPerFile && next < out.size(); ++n) {
        const WordRecord old = recordAt(database, n);
        if (holdsWord(old)) out[next++].setWord(old.word());
    }
    QByteArray bytes;
    bytes.reserve(kRecordsPerFile * kRecordBytes);
    for (const WordRecord& r : out) bytes.append(r.bytes.data(), kRecordBytes);
    return bytes;
}

QString databaseFile(int target) {
    return target == 1 ? wordfile::kDatabase1 : wordfile::kDatabase2;
}

Outcome WordInstaller::stage(const QString& word, const CreateChoices& choices,
                             std::vector<Staged>& staged) const {
    for (MediaKind kind : kKinds) {
        const MediaChoice& c = choiceOf(choices, kind);
        if (c.choice == kNothing) continue;
        QString source;
        if (c.choice == kUserFile) {
            source = c.userFile;
        } else if (const auto t = templateFile(kind, c.choice)) {
            source = drive_.resolve(*t).value_or(QString());
        } else {
            continue;
        }
        const auto dest = wordMediaPath(word, kind);
        if (!dest) return {false, false, "The word cannot be used as a file name."};
        // Written only beneath the drive folder: never into a media folder that is a link
        // out of it.
        const auto host = drive_.resolveForWrite(*dest);
        if (!host)
            return {false, false,
                    "Cannot write the word's files: the folder av lies outside the drive "
                    "folder."};
        StagedCopy copy = stageCopy(source, drive_.beneath(), QFileInfo(*host).absolutePath());
        if (!copy.temp.ok()) return {false, copy.diskFull, copy.error};
        // Under the word's own name, whatever letter case an older file has.
        staged.push_back({std::move(copy.temp), dest->section(QLatin1Char('\\'), -1)});
    }
    return {};
}

Outcome WordInstaller::putInPlace(std::vector<Staged>& staged, std::vector<QString>* placed) const {
    Outcome result;
    for (Staged& s : staged) {
        const QString folder = QFileInfo(s.temp.path()).absolutePath();
        const QString error = renameIntoPlace(s.temp, s.name);
        if (!error.isEmpty() && result.ok) result = {false, saysDiskFull(error), error};
        if (error.isEmpty() && placed) placed->push_back(folder + '/' + s.name);
    }
    staged.clear();
    return result;
}

Outcome WordInstaller::rebuild(const QString& word, int target) const {
    QByteArray scratch, database;
    try {
        scratch = files_.readAll(wordfile::kScratch);
        database = files_.readAll(databaseFile(target));
    } catch (const RunTimeError& e) {
        return {false, false, QString::fromStdString(e.what())};
    }
    // Database 1 is the home of the US/UK setting, and the scratch list may not carry it.
    std::optional<QChar> accent;
    if (target == 1) accent = recordAt(database, 0).accentLetter();
    const QByteArray rebuilt = withWordFirst(scratch, database, fixedWord(word), accent);
    // The scratch list is left as the copy it stands for; the database is replaced whole,
    // never through a link out of the drive folder.
    for (const QString& path : {wordfile::kScratch, databaseFile(target)}) {
        const QString error = files_.replace(path, rebuilt);
        if (!error.isEmpty()) return {false, saysDiskFull(error), error};
    }
    return {};
}

Outcome WordInstaller::install(const QString& word, int target,
                               const CreateChoices& choices) const {
    std::vector<Staged> staged;
    Outcome result = stage(word, choices, staged);
    if (!result.ok) return result;  // the copies made so far are removed with `staged`
    // The media first, so a word in its database always has them. While they are placed
    // and the list is rebuilt a mark naming the word lies beside them, held by this copy of
    // the program: cut short in between, the next start finds the mark free and removes the
    // media that no list names.
    TempFile mark;
    if (!staged.empty()) {
        if (const int err = markInstall(mark, staged.front().temp, word))
            return {false, err == ENOSPC || err == EDQUOT,
                    "Cannot write the word's files: " + QString::fromLocal8Bit(std::strerror(err))};
    }
    std::vector<QString> placed;
    result = putInPlace(staged, &placed);
    if (result.ok) result = rebuild(word, target);
    if (!result.ok) {
        const Beneath drive = drive_.beneath();
        for (const QString& file : placed) drive.removeEntry(file);
    }
    return result;  // the mark goes with it
}

Outcome WordInstaller::replaceMedia(const QString& word, const CreateChoices& choices) const {
    std::vector<Staged> staged;
    const Outcome result = stage(word, choices, staged);
    if (!result.ok) return result;
    return putInPlace(staged);
}

}  // namespace bs::create
