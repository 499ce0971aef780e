#pragma once
// The word files: random-access files of 21-byte WordRecords with no header, 999 records a
// file. Text is single-byte Windows-1252 on disk and QString in the program.

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace bs {

class DriveC;

inline constexpr int kRecordBytes = 21;
inline constexpr int kRecordsPerFile = 999;
inline constexpr int kWordWidth = 12;

QByteArray toCp1252(const QString& s);
QString fromCp1252(QByteArrayView b);

struct WordRecord {
    std::array<char, kRecordBytes> bytes{};  // zero bytes: no word, no accent letter

    // The 12-character word field as stored (blanks included).
    QString word() const;
    // Assigned as a left-aligned copy into the field: a shorter text is filled with
    // blanks, a longer one is cut.
    void setWord(const QString& w);
    QChar accentLetter() const;
    void setAccentLetter(QChar c);

    static WordRecord withWord(const QString& w);
    bool operator==(const WordRecord&) const = default;
};

// "1" followed by 11 blanks: a free record; the first one ends a list.
inline const QString kEmptySlot = QStringLiteral("1           ");

// A 12-character field value: the text left-aligned and filled or cut to 12.
QString fixedWord(const QString& w);

// The word files of the drive. A file that cannot be opened is a RunTimeError; so is one
// that is no regular file (a folder, a pipe, a device), which is never waited on.
class WordFiles {
  public:
    explicit WordFiles(const DriveC& drive) : drive_(drive) {}
    // Record n (1 to 999). The file is opened for reading only, so a read-only file reads
    // as well as any. Opening a missing file creates it empty where its folder allows; a
    // record beyond the end of the file reads as no word and no accent letter.
    WordRecord read(const QString& path, int n) const;
    // Records 1 to 999 in one opening and one read: what 999 calls of read give (element
    // 0 is record 1), a missing file created empty as by read.
    std::vector<WordRecord> readRecords(const QString& path) const;
    // Writes all 21 bytes of record n (1 to 999); a file shorter than that is extended. A
    // record that cannot be written whole leaves the file as it was.
    void write(const QString& path, int n, const WordRecord& r) const;
    // The file as far as its 999 records reach (a longer file is read no further); a
    // missing one is empty.
    QByteArray readAll(const QString& path) const;
    // Replaces the file whole (see writeWholeFile), beneath the drive folder. Empty on
    // success, else a message that names the file and the cause; the old file is then left
    // as it was.
    QString replace(const QString& path, const QByteArray& bytes) const;
    // As replace, for a file of the drive by its host path.
    QString replaceAt(const QString& hostPath, const QByteArray& bytes) const;
    // Deletes a file of the drive; a link is deleted itself, never what it leads to, and
    // nothing is deleted through a folder that is a link out of the drive. False when
    // nothing was deleted.
    bool remove(const QString& path) const;
    // Copies a file over another (replacing it in one step).
    void copy(const QString& from, const QString& to) const;
    bool exists(const QString& path) const;
    QString hostPath(const QString& path) const;
    // The host path of a file to be written: never through a link out of the drive folder.
    QString hostPathForWrite(const QString& path) const;

  private:
    const DriveC& drive_;
};

// The word files the program names.
namespace wordfile {
inline const QString kDatabase1 = QStringLiteral("c:\\twdemo\\wd\\wd.ddt");
inline const QString kDatabase2 = QStringLiteral("C:\\twdemo\\wd\\wd2.ddt");
inline const QString kSpare = QStringLiteral("c:\\twdemo\\wd\\wd3.ddt");
inline const QString kTemplate = QStringLiteral("c:\\twdemo\\wd\\wd4.ddt");
inline const QString kMyDatabase = QStringLiteral("c:\\twdemo\\wd\\wd5.ddt");
inline const QString kScratch = QStringLiteral("c:\\twdemo\\wd\\wc.ddt");
inline const QString kSortScratch = QStringLiteral("c:\\twdemo\\wd\\we.ddt");
inline const QString kSelected = QStringLiteral("C:\\twdemo\\wd\\datab.ddt");
}  // namespace wordfile

// accentLetter from record 1 of "wd.ddt" (read again at every key or tick that needs it).
QChar readAccentLetter(const WordFiles& files);

// Replaces the file at hostPath with bytes in one step (replaceFile): written to a temporary
// file of its own in the same folder, flushed to disk, then renamed into place, so a reader
// sees the old file or the new one and never half of either. Empty on success, else a
// message that names the file and what went wrong; the old file is then as it was.
QString writeWholeFile(const QString& hostPath, const QByteArray& bytes);

// A word's picture, recording and video live in "c:\twdemo\av" under the word's own name.
enum class MediaKind { Picture, Recording, Video };
// The drive path of a word's media file, or nothing when the word (a 12-character field or
// any text; its blanks are trimmed) is not a plain name: letters, digits, blanks, apostrophes
// and hyphens, not starting with a blank or a dot. Words from a downloaded list can hold
// anything, and only plain names may become part of a path.
std::optional<QString> wordMediaPath(const QString& word, MediaKind kind);
// The recording that says a word: its media path, or for a word that is no plain name the
// empty path, which asks nothing of the drive and sounds as a missing recording does.
inline QString wordRecording(const QString& word) {
    return wordMediaPath(word, MediaKind::Recording).value_or(QString());
}

}  // namespace bs
