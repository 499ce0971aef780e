#pragma once
// The word databases as the word screens see them: which file each one is, how many words
// it holds, the choice the pickers store for the screen they open, and the lower case of a
// stored word.

#include <QString>
#include <optional>
#include <vector>

#include "shell/WordFile.h"

namespace bs {

struct Database {
    QString file;   // its word file
    QString value;  // its selectedDatabase value: "1", "2" or "5"
    QString tag;    // how the flash words name it: "1", "2" or "M"
};

// Database 1, Database 2 and MY Database, in that order.
const std::vector<Database>& databases();
// The database whose selectedDatabase value the trimmed text is.
const Database* databaseOf(const QString& value);

// A database is full at 998 words; its file has 999 records.
inline constexpr int kFullDatabase = 998;

// Words of a list: the records before the first free slot (all 12 characters compared),
// or 999 when records 1 to 999 hold none. A missing or short file counts what it has; one
// that is no regular file is a RunTimeError.
int countWords(const WordFiles& files, const QString& path);

// selectedDatabase, from record 1 of "datab.ddt": the database it names, or nothing.
const Database* readSelectedDatabase(const WordFiles& files);
// Writes the choice into record 1 of "datab.ddt" (the value filled with blanks to 12).
void writeSelectedDatabase(const WordFiles& files, const Database& d);

// The lower case the platform gives single-byte Windows-1252 text: A-Z, the accented
// capitals from À to Þ except the multiplication sign, and Š, Œ, Ž, Ÿ. Nothing else
// changes, whatever the locale.
QString lowerCp1252(const QString& s);

}  // namespace bs
