/*
 * Builds and searches the in-memory word table of a spelling database. load reads the 999 records
 * in one go, and set turns each one into trimmed text, a length and per-letter strings and codes,
 * reusing what the entry already holds. Free records carry "1" as their text, and firstWord,
 * firstPicture and scan pass over them. scan walks the table one record at a time, wrapping at the
 * ends by the end-of-list rules, and falls back to all words when a level has none. starMask and
 * typeLetter build the star line that fills as letters are typed.
 */
#include "words/SpellWords.h"

#include <memory>

namespace bs::spell {

void WordTable::load(const WordFiles& files, const QString& database, WordRecord& buffer) {
    // One read of the whole list; the buffer ends holding the last record, as when the
    // records were read one by one.
    const std::vector<WordRecord> records = files.readRecords(database);
    // Record n of the file is vector element n-1; entry 0 of the table is never written here.
    for (int n = 1; n <= kRecords; ++n) set(n, records[size_t(n - 1)].word());
    buffer = records[size_t(kRecords - 1)];
}

void WordTable::set(int record, const QString& word) {
    WordEntry& e = entries_[size_t(record)];
    // The table is read again at each visit: what it already holds is kept, not made anew
    // (999 records of up to 12 letters each).
    const QStringView text = QStringView(word).trimmed();
    if (e.text != text) e.text = text.toString();
    // The length is capped: a 15-character text is kept whole, but its length is 12 and only its
    // first 12 letters are split out.
    e.length = int(std::min<qsizetype>(e.text.size(), kMaxLetters));
    for (int i = 1; i <= kMaxLetters; ++i) {
        QString& letter = e.letters[size_t(i)];
        if (i > e.length) {
            if (!letter.isEmpty()) letter.clear();
            continue;
        }
        const QChar c = e.text[i - 1];
        if (letter.size() != 1 || letter[0] != c) letter = QString(c);
        e.codes[size_t(i)] = c.unicode();
    }
}

const WordEntry& WordTable::at(int record) const {
    // Out-of-range records are clamped, so -5 reads entry 0 and 1200 reads entry 999.
    return entries_[size_t(std::clamp(record, 0, kRecords))];
}

WordEntry& WordTable::at(int record) {
    return entries_[size_t(std::clamp(record, 0, kRecords))];
}

int WordTable::firstWord() const {
    for (int n = 1; n <= kRecords; ++n)
        if (entries_[size_t(n)].isWord()) return n;
    return 0;
}

std::optional<QString> firstPicture(const WordFiles& files, const QString& database) {
    // The table holds 1000 entries of 13 strings each inline, so it is kept off the stack.
    auto table = std::make_unique<WordTable>();
    WordRecord buffer;
    table->load(files, database, buffer);
    const int n = table->firstWord();
    if (n == 0) return std::nullopt;
    return wordMediaPath(table->at(n).text, MediaKind::Picture);
}

QString databaseFile(int databaseNumber) {
    switch (databaseNumber) {
        case 2:
            return QStringLiteral("C:\\twdemo\\wd\\wd2.ddt");
        case 5:
            return QStringLiteral("C:\\twdemo\\wd\\wd5.ddt");
        default:
            return QStringLiteral("C:\\twdemo\\wd\\wd.ddt");
    }
}

int countWords(const WordFiles& files, const QString& database, WordRecord& buffer) {
    int n = 0;
    const std::vector<WordRecord> records = files.readRecords(database);
    for (int r = 1; r <= kRecords; ++r)
        if (records[size_t(r - 1)].bytes[0] != '1') ++n;  // '1' is the same byte in Windows-1252
    buffer = records[size_t(kRecords - 1)];
    return n;
}

QString starMask(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QStringLiteral(" *");
    // Example: starMask(2) is " * *" plus three blanks; starMask(7) is fourteen characters of " *"
    // plus two blanks.
    return s + QString(n <= 6 ? 3 : 2, ' ');
}

bool levelMatch(const WordEntry& e, int levelFilter) {
    if (levelFilter == 0) return true;
    if (levelFilter == 3) return e.length <= 3;
    if (levelFilter == 10) return e.length >= 10;
    return e.length == levelFilter;
}

TypedLine typeLetter(const QString& prefix, const QString& letter, int p, int length) {
    TypedLine t;
    t.line = prefix + letter + starMask(length - p);
    // Example: prefix "", letter "c", p 1, length 3 gives the line "c * *   " and keeps its first
    // 4 characters as the prefix; at the last letter one character fewer is kept.
    t.prefix = t.line.left(p == length ? p + 2 : p + 3);
    return t;
}

ScanResult scan(const WordTable& t, int index, int levelFilter, bool back, ScanFrom from,
                const ScanRules& rules) {
    using End = ScanResult::End;
    ScanResult r;
    r.levelFilter = levelFilter;
    const bool spelled = from == ScanFrom::Spelled;
    bool fellBack = false;
    int visited = 0;
    for (;;) {
        // Forward, the end is record 999; backward, it is record 1 or below.
        const bool atEnd = back ? index < 2 : index >= kRecords;
        if (atEnd) {
            // With no level seen yet, the scan wraps and asks for the notice; after a spelled word
            // it also drops the level, so the wrapped scan accepts every word.
            if (rules.levelSeen == 0) {
                r.notice = true;
                if (spelled) r.levelFilter = 0;
            } else if (rules.smallDatabase) {
                r.end = spelled ? End::ToMainMenu : End::ToDownload;
                return r;
            } else if (spelled && rules.friendsOff) {
                r.end = End::ToMainMenu;
                return r;
            }
            index = back ? kRecords : 0;  // the step below moves onto 998 or 1
        }
        index += back ? -1 : 1;
        const WordEntry& e = t.at(index);
        if (e.isWord() && levelMatch(e, r.levelFilter)) {
            r.index = index;
            return r;
        }
        // The visited count bounds each pass at 999 steps, so an empty list cannot loop forever.
        if (++visited < kRecords) continue;
        // Every record seen once and none fits: all words, with the notice; then nothing.
        if (fellBack || r.levelFilter == 0) {
            // A second fruitless pass, or one already at level 0, leaves: stepping through a small
            // database goes to the download screen, and every other case goes to the main menu.
            r.end = spelled || !rules.smallDatabase ? End::ToMainMenu : End::ToDownload;
            return r;
        }
        fellBack = true;
        visited = 0;
        r.levelFilter = 0;
        r.notice = true;
    }
}

}  // namespace bs::spell
