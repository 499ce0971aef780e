/*
 * Holds the fixed table of word databases and finds one by its stored value. It counts a list's
 * words by scanning fixed-size records up to the first free slot, keeps the chosen database in
 * record 1 of the selection file, and lowercases text the way single-byte Windows-1252 does.
 */
#include "words/WordLists.h"

#include "shell/Screen.h"

namespace bs {

const std::vector<Database>& databases() {
    static const std::vector<Database> all{
        {wordfile::kDatabase1, "1", "1"},
        {wordfile::kDatabase2, "2", "2"},
        {wordfile::kMyDatabase, "5", "M"},
    };
    return all;
}

const Database* databaseOf(const QString& value) {
    // Only the argument is trimmed; stored values are compared as they are. A null return means
    // the text names no database.
    for (const Database& d : databases())
        if (d.value == value.trimmed()) return &d;
    return nullptr;
}

int countWords(const WordFiles& files, const QString& path) {
    // One read of the list, and nothing after record 999 looked at.
    const QByteArray all = files.readAll(path);
    const QByteArray empty = toCp1252(kEmptySlot);
    int n = 0;
    for (; n < kRecordsPerFile; ++n) {
        const qsizetype at = qsizetype(n) * kRecordBytes;
        if (at + kRecordBytes > all.size()) break;  // a short file ends its list
        // A record is free only when its first kWordWidth bytes equal the empty-slot text encoded
        // as Windows-1252. If the loop finds no free record, n ends at kRecordsPerFile.
        if (QByteArrayView(all).sliced(at, kWordWidth) == empty) break;
    }
    return n;
}

const Database* readSelectedDatabase(const WordFiles& files) {
    return databaseOf(files.read(wordfile::kSelected, 1).word());
}

void writeSelectedDatabase(const WordFiles& files, const Database& d) {
    files.write(wordfile::kSelected, 1, WordRecord::withWord(d.value));
}

QString lowerCp1252(const QString& s) {
    QString out = s;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Capitals from 0xC0 to 0xDE move up by 0x20, so À (0xC0) becomes à (0xE0). 0xD7 is
        // skipped because it is ×, not a letter.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
            c = QChar(char16_t(u + 0x20));
        else if (u == 0x160 || u == 0x152 || u == 0x17D)  // Š Œ Ž
            c = QChar(char16_t(u + 1));
        else if (u == 0x178)  // Ÿ
            c = QChar(char16_t(0xFF));
    }
    return out;
}

}  // namespace bs
