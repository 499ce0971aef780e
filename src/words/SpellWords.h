#pragma once
// The spelling screen's words without a window: the table of a database's words, the stars
// of the spelling line, the levels and the scans that look for the next word to present.

#include <QString>
#include <array>
#include <optional>

#include "shell/WordFile.h"

namespace bs::spell {

inline constexpr int kRecords = kRecordsPerFile;  // 999
inline constexpr int kMaxLetters = kWordWidth;    // 12

// One record of the database as the screen works on it.
struct WordEntry {
    QString text;  // the word without its blanks; "1" marks a free record
    int length = 0;
    std::array<QString, kMaxLetters + 1> letters{};  // 1..12, "" beyond the length
    // 1..12: the character codes of the letters; set only where there is a letter, so a
    // place beyond the length keeps what an earlier word left there.
    std::array<int, kMaxLetters + 1> codes{};

    bool isWord() const { return text != QStringLiteral("1"); }
};

// Records 1..999 of a database; entry 0 stands before the first record.
class WordTable {
  public:
    // Fills the table from the database file; every record read passes through `buffer`,
    // so it holds record 999 afterwards.
    void load(const WordFiles& files, const QString& database, WordRecord& buffer);
    void set(int record, const QString& word);
    const WordEntry& at(int record) const;
    WordEntry& at(int record);
    // The record a visit to the database starts at: its first word (0 when it has none).
    int firstWord() const;

  private:
    std::array<WordEntry, kRecords + 1> entries_{};
};

// The database file of a database number (1, 2 or 5).
QString databaseFile(int databaseNumber);
// The picture (a drive path) a visit to the database shows first, if it has a word.
std::optional<QString> firstPicture(const WordFiles& files, const QString& database);
// Records whose word does not begin with "1".
int countWords(const WordFiles& files, const QString& database, WordRecord& buffer);

// n blanks-and-stars for n missing letters, then three blanks (n up to 6) or two.
QString starMask(int n);
// Level 0 takes every word, 3 the words of up to 3 letters, 10 those of 10 or more, any
// other level the words of exactly that length.
bool levelMatch(const WordEntry& e, int levelFilter);

// The spelling line after letter p of a word of `length` letters was accepted, and the
// prefix the next letter is added to (the word without its last letter after the last, so
// typing the last letter again draws the same word).
struct TypedLine {
    QString line;
    QString prefix;
};
TypedLine typeLetter(const QString& prefix, const QString& letter, int p, int length);

// Looking for the next word to present, with the rules for the end of the list.
enum class ScanFrom {
    Step,     // next or previous
    Spelled,  // after a spelled word or a level choice
};
struct ScanRules {
    bool smallDatabase = false;
    int levelSeen = 1;
    bool friendsOff = false;
};
struct ScanResult {
    enum class End {
        Found,       // `index` is the word to present
        ToDownload,  // leave for the download-more-words screen
        ToMainMenu,  // leave for the main menu
    } end = End::Found;
    int index = 0;
    int levelFilter = 0;  // the level in force afterwards
    bool notice = false;  // "No more words for this Level" is to be shown
};
// Scans from `index` one record at a time (backwards when `back`), wrapping at the ends of
// the list by the rules. Each pass visits a record at most once: a level with no word falls
// back to all words with the notice, and a list with no word at all ends like the end of a
// small list.
ScanResult scan(const WordTable& t, int index, int levelFilter, bool back, ScanFrom from,
                const ScanRules& rules);

}  // namespace bs::spell
