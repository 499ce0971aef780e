#pragma once
// The words of Database 1 as the demo install folder ships it: short, concrete words a
// young child knows, each with the emoji its picture and video are drawn from.

#include <QString>
#include <vector>

namespace bs {

class WordFiles;

struct DemoWord {
    const char* word;   // upper case, 2 to 12 letters
    const char* emoji;  // UTF-8
};

const std::vector<DemoWord>& demoWords();

// Writes the 999 records of Database 1 at drivePath: the words packed from record 1, then
// emptySlot; accentLetter "A" (US English) in every record. Returns false, writing nothing,
// when the file exists already: a user's list is never replaced.
bool writeDemoDatabase(const WordFiles& files, const QString& drivePath);

}  // namespace bs
