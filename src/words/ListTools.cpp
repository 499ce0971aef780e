#include "words/ListTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "shell/Screen.h"
#include "words/SpellWords.h"

namespace bs {

namespace {

// What went wrong, on its way back to the tool's caller.
struct Failure {
    QString message;
};

QString fileName(const QString& drivePath) {
    QString p = drivePath;
    p.replace('\\', '/');
    return p.section('/', -1);
}

// A word file held in memory. Records beyond the end of the file are absent: they hold no
// word, not even a free one.
struct ListFile {
    QByteArray bytes;

    int records() const { return int(bytes.size() / kRecordBytes); }
    bool has(int n) const { return n >= 1 && n <= records(); }
    WordRecord record(int n) const {
        WordRecord r;
        if (has(n)) {
            const char* at = bytes.constData() + qsizetype(n - 1) * kRecordBytes;
            std::copy(at, at + kRecordBytes, r.bytes.begin());
        }
        return r;
    }
    void setRecord(int n, const WordRecord& r) {
        std::copy(r.bytes.begin(), r.bytes.end(), bytes.begin() + qsizetype(n - 1) * kRecordBytes);
    }
    QString field(int n) const { return record(n).word(); }
    void setField(int n, const QString& word) {
        WordRecord r = record(n);
        r.setWord(word);
        setRecord(n, r);
    }
    // Records to look at, never more than a word file has.
    int last() const { return std::min(records(), kRecordsPerFile); }
};

bool isFree(const QString& field) {
    return field == kEmptySlot;
}

// Deleting compares the field with its trailing blanks removed.
QString withoutTrailingBlanks(QString field) {
    while (field.endsWith(' ')) field.chop(1);
    return field;
}

// A pending replacement of a whole file.
struct Replace {
    QString path;
    QByteArray bytes;
};

}  // namespace

ListTools::ListTools(const WordFiles& files)
    : writeWhole(
          [&files](const QString& host, const QByteArray& b) { return files.replaceAt(host, b); }),
      removeFile([&files](const QString& p) { return files.remove(p); }),
      files_(files),
      random_(std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count())) {}

namespace {

// A drive path that cannot be used, or a file that cannot be read, fails the tool with a
// message that names the file.
QString hostOf(const WordFiles& files, const QString& path) {
    try {
        return files.hostPath(path);
    } catch (const RunTimeError&) {
        throw Failure{QStringLiteral("Cannot find the folder of %1").arg(fileName(path))};
    }
}

// The host path of a file about to be written: never through a link out of the drive.
QString hostForWrite(const WordFiles& files, const QString& path) {
    try {
        return files.hostPathForWrite(path);
    } catch (const RunTimeError& e) {
        throw Failure{QString::fromStdString(e.what())};
    }
}

// A missing file reads as empty (as opening it for random access would make it), unless
// the operation needs its content. A folder, pipe or device of that name is no word file
// and is never waited on.
QByteArray readAll(const WordFiles& files, const QString& path, bool mustExist = false) {
    if (mustExist && !QFileInfo::exists(hostOf(files, path)))
        throw Failure{QStringLiteral("Cannot find %1").arg(fileName(path))};
    try {
        return files.readAll(path);
    } catch (const RunTimeError& e) {
        throw Failure{QStringLiteral("Cannot read %1: %2")
                          .arg(fileName(path), QString::fromStdString(e.what()))};
    }
}

// Each tool runs its steps inside this, so that whatever fails comes back as a message.
template <class F>
QString failureOf(F&& steps) {
    try {
        steps();
        return {};
    } catch (const Failure& f) {
        return f.message;
    }
}

class Rebuild {
  public:
    Rebuild(const WordFiles& files, const ListTools& tools) : files_(files), tools_(tools) {}

    ListFile read(const QString& path, bool mustExist = false) const {
        return ListFile{readAll(files_, path, mustExist)};
    }

    // "wc.ddt" ready for a new list: 999 records, every word free, the other bytes of each
    // record as the scratch list holds them. Records the scratch list lacks are made with
    // the US/UK setting of Database 1, so a rebuilt list never loses it.
    ListFile scratch(const ListFile& from) const {
        ListFile wc = from;
        wc.bytes.truncate(std::min<qsizetype>(wc.records(), kRecordsPerFile) * kRecordBytes);
        if (wc.records() < kRecordsPerFile) {
            WordRecord fresh;
            fresh.bytes[12] = read(wordfile::kDatabase1).record(1).bytes[12];
            while (wc.records() < kRecordsPerFile)
                wc.bytes.append(fresh.bytes.data(), kRecordBytes);
        }
        for (int n = 1; n <= kRecordsPerFile; ++n) wc.setField(n, kEmptySlot);
        return wc;
    }
    ListFile scratch() const { return scratch(read(wordfile::kScratch)); }

    void write(const QString& path, const QByteArray& bytes) const {
        const QString failure = tools_.writeWhole(hostForWrite(files_, path), bytes);
        if (!failure.isEmpty()) throw Failure{failure};
    }

    // Replaces the files in order. When one fails, those already replaced get their old
    // bytes back, so the lists stay as they were.
    void replace(const std::vector<Replace>& steps) const {
        struct Old {
            QString host;
            bool existed;
            QByteArray bytes;
        };
        std::vector<Old> olds;
        for (const Replace& s : steps) {
            const QString host = hostForWrite(files_, s.path);
            const bool existed = QFileInfo::exists(host);
            olds.push_back({host, existed, existed ? readAll(files_, s.path) : QByteArray()});
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            const QString failure = tools_.writeWhole(olds[i].host, steps[i].bytes);
            if (failure.isEmpty()) continue;
            QString message = failure;
            for (size_t k = i; k-- > 0;) {
                const Old& o = olds[k];
                const bool back = o.existed ? tools_.writeWhole(o.host, o.bytes).isEmpty()
                                            : tools_.removeFile(steps[k].path);
                if (!back)
                    message += QStringLiteral("\n%1 could not be put back as it was")
                                   .arg(fileName(steps[k].path));
            }
            throw Failure{message};
        }
    }

    // "wc.ddt" then its copy over the database.
    void copyOver(const QString& database, const ListFile& wc) const {
        replace({{wordfile::kScratch, wc.bytes}, {database, wc.bytes}});
    }

  private:
    const WordFiles& files_;
    const ListTools& tools_;
};

}  // namespace

AddResult ListTools::addToMyDatabase(int databaseNumber, int record) const {
    AddResult result;
    result.failure = failureOf([&] {
        const Rebuild r(files_, *this);
        const ListFile current = r.read(spell::databaseFile(databaseNumber));
        if (!current.has(record))
            throw Failure{QStringLiteral("%1 has no record %2")
                              .arg(fileName(spell::databaseFile(databaseNumber)))
                              .arg(record)};
        result.word = current.field(record);
        ListFile my = r.read(wordfile::kMyDatabase);
        // Record 999 stays free: a database is full at 998 words.
        for (int n = 1; n < kRecordsPerFile; ++n) {
            if (!my.has(n)) break;
            const QString field = my.field(n);
            if (field == result.word) {
                result.outcome = AddOutcome::AlreadyThere;
                return;
            }
            if (isFree(field)) {
                my.setField(n, result.word);
                r.write(wordfile::kMyDatabase, my.bytes);
                result.outcome = AddOutcome::Added;
                result.record = n;
                return;
            }
        }
        result.outcome = AddOutcome::Full;
    });
    if (!result.failure.isEmpty()) result.outcome = AddOutcome::Failed;
    return result;
}

QString ListTools::clearMyDatabase() const {
    return failureOf([&] {
        const Rebuild r(files_, *this);
        r.write(wordfile::kMyDatabase, r.read(wordfile::kTemplate, true).bytes);
    });
}

DeleteResult ListTools::deleteWord(int databaseNumber, const QString& text) const {
    if (text == kProtectedWord) return {DeleteOutcome::Refused, {}};
    DeleteResult result;
    result.failure = failureOf([&] {
        const Rebuild r(files_, *this);
        std::vector<Replace> steps;
        ListFile wc = r.scratch();

        // MY Database first; its search ends at its first free record. A full MY Database
        // has none and is simply searched to its end.
        ListFile my = r.read(wordfile::kMyDatabase);
        bool inMy = false;
        for (int n = 1; n <= my.last() && !isFree(my.field(n)); ++n) {
            if (withoutTrailingBlanks(my.field(n)) != text) continue;
            my.setField(n, kEmptySlot);
            inMy = true;
            break;
        }
        if (inMy) {
            // Only the word fields move into the scratch list.
            int next = 1;
            for (int n = 1; n <= my.last(); ++n)
                if (!isFree(my.field(n))) wc.setField(next++, my.field(n));
            steps.push_back({wordfile::kScratch, wc.bytes});
            steps.push_back({wordfile::kMyDatabase, wc.bytes});
        }
        if (databaseNumber == kMyDatabaseNumber) {
            r.replace(steps);
            result.outcome = inMy ? DeleteOutcome::FromMyDatabase : DeleteOutcome::NotInDatabase;
            return;
        }

        const QString path = spell::databaseFile(databaseNumber);
        ListFile db = r.read(path);
        int found = 0;
        for (int n = 1; n <= db.last() && found == 0; ++n)
            if (withoutTrailingBlanks(db.field(n)) == text) found = n;
        if (found != 0) {
            db.setField(found, kEmptySlot);
            // Whole records move, so each word keeps its own US/UK letter.
            wc = r.scratch(wc);
            int next = 1;
            for (int n = 1; n <= db.last(); ++n)
                if (!isFree(db.field(n))) wc.setRecord(next++, db.record(n));
            steps.push_back({wordfile::kScratch, wc.bytes});
            steps.push_back({path, wc.bytes});
        }
        r.replace(steps);
        result.outcome = found ? DeleteOutcome::FromDatabase : DeleteOutcome::NotInDatabase;
    });
    if (!result.failure.isEmpty()) {
        result.outcome = DeleteOutcome::Failed;
        return result;
    }
    // The word is out of its lists: now its media, never those of MY Database alone.
    if (databaseNumber != kMyDatabaseNumber) result.failure = deleteWordMedia(text);
    return result;
}

QString ListTools::deleteWordMedia(const QString& text) const {
    if (!wordMediaPath(text, MediaKind::Picture)) return {};  // no plain name: no files
    const QString folderPath = QStringLiteral("c:\\twdemo\\av");
    QString folder;
    try {
        folder = files_.hostPath(folderPath);
    } catch (const RunTimeError&) {
        return {};
    }
    // The files on disk whose names are the word's own, in any letter case: regular files
    // only, each removed by its own name (never through a link out of the drive).
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
    QStringList stayed;
    for (MediaKind kind : {MediaKind::Picture, MediaKind::Recording, MediaKind::Video}) {
        const QString name = fileName(*wordMediaPath(text, kind));
        for (const QFileInfo& e : entries) {
            if (e.fileName().compare(name, Qt::CaseInsensitive) != 0) continue;
            if (!e.isFile() || e.isSymLink()) continue;
            if (!removeFile(folderPath + '\\' + e.fileName())) stayed << e.fileName();
        }
    }
    if (stayed.isEmpty()) return {};
    return QStringLiteral("Cannot delete %1").arg(stayed.join(QStringLiteral(", ")));
}

QString ListTools::sortAlphabetically(int databaseNumber) const {
    return failureOf([&] {
        const Rebuild r(files_, *this);
        const QString path = spell::databaseFile(databaseNumber);
        const ListFile db = r.read(path);
        ListFile wc = r.scratch();

        // The text scratch holds each word's field in quotes, one a line.
        QByteArray lines;
        for (int n = 1; n <= db.last(); ++n) {
            const QString field = db.field(n);
            if (!field.startsWith('1')) lines += toCp1252('"' + field + '"') + "\r\n";
        }
        r.write(wordfile::kSortScratch, lines);
        const auto readLines = [&] {
            QStringList out = fromCp1252(r.read(wordfile::kSortScratch, true).bytes)
                                  .split(QStringLiteral("\r\n"));
            if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
            return out;
        };
        QStringList items = readLines();

        // Shell sort of the whole lines. The quotes and the fixed width put a word before
        // the longer words that begin with it. Two words are put in order too.
        const qsizetype n = items.size();
        qsizetype gap = n >= 2 ? std::max<qsizetype>(1, (n - 1) / 2) : 0;
        while (gap > 0) {
            bool swapped = true;
            while (swapped) {
                swapped = false;
                for (qsizetype j = 0; j + gap < n; ++j) {
                    if (QString::compare(items[j + gap], items[j], Qt::CaseInsensitive) < 0) {
                        items.swapItemsAt(j, j + gap);
                        swapped = true;
                    }
                }
            }
            gap /= 2;
        }

        // Written afresh in one replace, so a write that fails leaves the lines as they
        // were rather than no file.
        QByteArray sorted;
        for (const QString& line : items) sorted += toCp1252(line) + "\r\n";
        r.write(wordfile::kSortScratch, sorted);
        int next = 1;
        for (const QString& line : readLines()) {
            const qsizetype open = line.indexOf('"'), close = line.lastIndexOf('"');
            if (next > kRecordsPerFile || open < 0 || close <= open) continue;
            wc.setField(next++, line.mid(open + 1, close - open - 1));
        }
        r.copyOver(path, wc);
    });
}

QString ListTools::sortByLength(int databaseNumber) const {
    return failureOf([&] {
        const Rebuild r(files_, *this);
        const QString path = spell::databaseFile(databaseNumber);
        const ListFile db = r.read(path);
        ListFile wc = r.scratch();
        int next = 1;
        // One pass per length, the file's order kept within a length. Words of one letter
        // come first and a field of blanks last: no word is left out.
        for (int length = 1; length <= kWordWidth + 1; ++length) {
            for (int n = 1; n <= db.last(); ++n) {
                const QString field = db.field(n);
                if (field.startsWith('1')) break;
                const int used = int(withoutTrailingBlanks(field).size());
                if (used == length || (length == kWordWidth + 1 && used == 0))
                    wc.setField(next++, field);
            }
        }
        r.copyOver(path, wc);
    });
}

QString ListTools::mix(int databaseNumber) {
    return failureOf([&] {
        const Rebuild r(files_, *this);
        const QString path = spell::databaseFile(databaseNumber);
        const ListFile db = r.read(path);
        ListFile wc = r.scratch();
        int count = 0;
        while (count < db.last() && !db.field(count + 1).startsWith('1')) ++count;
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), random_);
        for (int p = 1; p <= count; ++p) wc.setField(p, db.field(order[size_t(p - 1)]));
        r.copyOver(path, wc);
    });
}

}  // namespace bs
