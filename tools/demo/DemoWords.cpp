/*
 * Supplies the fixed demo word list and writes it through WordFiles as a complete Database 1 file.
 * demoWords builds its list once in a function-local static and returns it by reference.
 * writeDemoDatabase leaves an existing file untouched. Otherwise it fills a temporary sibling
 * record by record, then copies it into place.
 */
#include "DemoWords.h"

#include <QFile>

#include "shell/WordFile.h"

namespace bs {

// The list holds 60 entries in non-decreasing length, from 3 to 11 letters. Every word is plain
// upper-case ASCII, so fromLatin1 reads it exactly.
const std::vector<DemoWord>& demoWords() {
    // Roughly from short to long, so the levels of the spelling screen all have words.
    static const std::vector<DemoWord> words{
        {"CAT", "\U0001F431"},
        {"DOG", "\U0001F436"},
        {"SUN", "\u2600\uFE0F"},
        {"PIG", "\U0001F437"},
        {"COW", "\U0001F42E"},
        {"BEE", "\U0001F41D"},
        {"EGG", "\U0001F95A"},
        {"HAT", "\U0001F3A9"},
        {"CAR", "\U0001F697"},
        {"BUS", "\U0001F68C"},
        {"KEY", "\U0001F511"},
        {"BED", "\U0001F6CF\uFE0F"},
        {"CUP", "\u2615"},
        {"BALL", "\u26BD"},
        {"FISH", "\U0001F41F"},
        {"BIRD", "\U0001F426"},
        {"DUCK", "\U0001F986"},
        {"FROG", "\U0001F438"},
        {"CAKE", "\U0001F382"},
        {"SHOE", "\U0001F45F"},
        {"TREE", "\U0001F333"},
        {"STAR", "\u2B50"},
        {"MOON", "\U0001F319"},
        {"BOAT", "\u26F5"},
        {"BOOK", "\U0001F4D6"},
        {"BEAR", "\U0001F43B"},
        {"LION", "\U0001F981"},
        {"DRUM", "\U0001F941"},
        {"HORSE", "\U0001F434"},
        {"APPLE", "\U0001F34E"},
        {"TRAIN", "\U0001F682"},
        {"HOUSE", "\U0001F3E0"},
        {"MOUSE", "\U0001F42D"},
        {"CLOCK", "\u23F0"},
        {"PIZZA", "\U0001F355"},
        {"SOCKS", "\U0001F9E6"},
        {"SNAKE", "\U0001F40D"},
        {"BANANA", "\U0001F34C"},
        {"RABBIT", "\U0001F430"},
        {"MONKEY", "\U0001F435"},
        {"FLOWER", "\U0001F33C"},
        {"CARROT", "\U0001F955"},
        {"TURTLE", "\U0001F422"},
        {"ROCKET", "\U0001F680"},
        {"GRAPES", "\U0001F347"},
        {"PENGUIN", "\U0001F427"},
        {"BALLOON", "\U0001F388"},
        {"SNOWMAN", "\u26C4"},
        {"OCTOPUS", "\U0001F419"},
        {"GIRAFFE", "\U0001F992"},
        {"ELEPHANT", "\U0001F418"},
        {"UMBRELLA", "\u2602\uFE0F"},
        {"DINOSAUR", "\U0001F995"},
        {"BUTTERFLY", "\U0001F98B"},
        {"PINEAPPLE", "\U0001F34D"},
        {"CROCODILE", "\U0001F40A"},
        {"STRAWBERRY", "\U0001F353"},
        {"WATERMELON", "\U0001F349"},
        {"HELICOPTER", "\U0001F681"},
        {"CATERPILLAR", "\U0001F41B"},
    };
    return words;
}

bool writeDemoDatabase(const WordFiles& files, const QString& drivePath) {
    // Any existing file at drivePath ends the call before anything is written.
    if (files.exists(drivePath)) return false;
    // Built beside it and put in place whole, so an interrupted run leaves no half list
    // that a later run would take for the user's.
    const QString making = drivePath + ".making";
    // Discards what an earlier, interrupted run left behind.
    files.remove(making);
    const auto& words = demoWords();
    // Records are numbered from 1, and record n takes word n-1. Records 1 to 60 hold the list, and
    // every later record holds kEmptySlot.
    for (int n = 1; n <= kRecordsPerFile; ++n) {
        const size_t i = size_t(n - 1);
        WordRecord r = WordRecord::withWord(i < words.size() ? QString::fromLatin1(words[i].word)
                                                             : kEmptySlot);
        // Every record gets accent letter 'A', the empty slots included.
        r.setAccentLetter('A');
        files.write(making, n, r);
    }
    // drivePath appears only now, after every record has been written.
    files.copy(making, drivePath);
    files.remove(making);
    return true;
}

}  // namespace bs
