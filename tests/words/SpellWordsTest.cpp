// The spelling screen's words without a window: stars, levels, the typed line and the scans.

#include <gtest/gtest.h>

#include <QStringList>

#include "support/Printers.h"
#include "words/SpellWords.h"

namespace bs::spell {
namespace {

// Up to six letters the mask ends in three blanks, from seven letters on in two: six letters give
// 6×2+3 = 15 characters, seven give 7×2+2 = 16.
TEST(SpellWordsTest, StarMaskHasThreeBlanksUpToSixLettersAndTwoAfter) {
    EXPECT_EQ(starMask(0), "   ");
    EXPECT_EQ(starMask(1), " *   ");
    EXPECT_EQ(starMask(6), " * * * * * *   ");
    EXPECT_EQ(starMask(7), " * * * * * * *  ");
    EXPECT_EQ(starMask(12), QString(" *").repeated(12) + "  ");
}

// Level 0 takes every length; below three letters a word goes to level 3, above ten to level 10.
TEST(SpellWordsTest, LevelsTakeTheirLengths) {
    // length -> the levels (0, 3..10) that take it
    const std::vector<std::pair<int, std::vector<int>>> rows{
        {2, {0, 3}}, {3, {0, 3}},   {4, {0, 4}},  {5, {0, 5}},
        {9, {0, 9}}, {10, {0, 10}}, {12, {0, 10}}};
    // Each row stores one word of `length` A's as record 1 and tries all nine levels; a level must
    // match exactly when the row lists it.
    for (const auto& [length, levels] : rows) {
        WordTable t;
        t.set(1, QString(length, 'A'));
        for (int level : {0, 3, 4, 5, 6, 7, 8, 9, 10}) {
            const bool expected = std::find(levels.begin(), levels.end(), level) != levels.end();
            EXPECT_EQ(levelMatch(t.at(1), level), expected)
                << length << " letters, level " << level;
        }
    }
}

// Trace: starting from an empty prefix, C at position 1 of 3 gives "   C * *   ", A at 2 gives "
// CA *   ", T at 3 gives the whole word with no stars.
TEST(SpellWordsTest, TheLineFillsLetterByLetterAndTheLastLetterDrawsTheSameWordAgain) {
    TypedLine t{"", "   "};
    QStringList lines;
    for (int p = 1; p <= 3; ++p) {
        // Positions are 1-based, so the letter is taken at p - 1.
        t = typeLetter(t.prefix, QString("CAT")[p - 1], p, 3);
        lines << t.line;
    }
    EXPECT_EQ(lines, (QStringList{"   C * *   ", "   CA *   ", "   CAT   "}));
    // The prefix holds the three leading blanks and the letters before the last one only. Typing
    // the last letter again from it therefore draws the same finished line, which the screen uses
    // when the last key comes again.
    EXPECT_EQ(t.prefix, "   CA");
    EXPECT_EQ(typeLetter(t.prefix, "T", 3, 3).line, "   CAT   ");
}

// Records are 12 characters padded with blanks; the text and length come from the trimmed word.
TEST(SpellWordsTest, TableKeepsLetterCodesOfALongerWordBeyondAShorterOne) {
    WordTable t;
    t.set(1, "ELEPHANT    ");
    t.set(1, "CAT         ");
    // Record 1 was first "ELEPHANT", so its fourth code is still 'P' (E, L, E, P) even though
    // "CAT" ends after three letters.
    EXPECT_EQ(t.at(1).text, "CAT");
    EXPECT_EQ(t.at(1).length, 3);
    EXPECT_EQ(t.at(1).letters[4], "");
    EXPECT_EQ(t.at(1).codes[4], int('P'));
    // A letter the screen turned to lower case is the record's own again at the next read.
    t.at(1).letters[1] = "c";
    t.set(1, "CAT         ");
    EXPECT_EQ(t.at(1).letters[1], "C");
    EXPECT_EQ(t.at(1).letters[3], "T");
    // A record reading "1" is a free record, as in the load test's leading records, and not a
    // word.
    t.set(2, "1           ");
    EXPECT_FALSE(t.at(2).isWord());
}

// ---- scans ---------------------------------------------------------------------------

using End = ScanResult::End;

// `from` is the record to start at, with 0 meaning before record 1; `levelAfter` and `notice` are
// checked in every case, `index` only when a word is found.
struct ScanCase {
    const char* name;
    QStringList words;  // from record 1
    int from;
    int level;
    bool back;
    ScanFrom kind;
    ScanRules rules;
    End end;
    int index;  // when found
    int levelAfter;
    bool notice;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, FindsTheWordOrLeaves) {
    const ScanCase& c = GetParam();
    WordTable t;
    // Records past the listed words are filled with free "1" records, so every scan runs over all
    // kRecords entries.
    for (int n = 1; n <= kRecords; ++n)
        t.set(n, n <= c.words.size() ? c.words[n - 1] : QString("1"));
    // The result says whether a word was found or the screen leaves for the download screen or the
    // main menu.
    const ScanResult r = scan(t, c.from, c.level, c.back, c.kind, c.rules);
    EXPECT_EQ(int(r.end), int(c.end));
    if (c.end == End::Found) {
        EXPECT_EQ(r.index, c.index);
    }
    EXPECT_EQ(r.levelFilter, c.levelAfter);
    EXPECT_EQ(r.notice, c.notice);
}

const QStringList kFive{"CAT", "HOUSE", "DOG", "ELEPHANT", "CLOWN"};
// The names read the three values: a small database or not, a level seen (1) or fresh (0), and, in
// kLargeSeenOff, the friend voices off, as the case names use them.
constexpr ScanRules kSmallSeen{true, 1, false};
constexpr ScanRules kSmallFresh{true, 0, false};
constexpr ScanRules kLargeSeen{false, 1, false};
constexpr ScanRules kLargeSeenOff{false, 1, true};
constexpr ScanRules kLargeFresh{false, 0, false};
constexpr auto kStep = ScanFrom::Step;
constexpr auto kSpelled = ScanFrom::Spelled;

// Example: in FreshLevelWrapsWithTheNoticeAndKeepsTheLevel the five-letter words are HOUSE (2) and
// CLOWN (5). Stepping on from 5 wraps to 2 with the notice and keeps level 5. In
// FreshLevelAfterASpelledWordFallsBackToAll no word has nine letters (ELEPHANT has eight), so the
// level falls back to 0 and record 1, with the notice.
INSTANTIATE_TEST_SUITE_P(
    Spell, ScanTest,
    ::testing::Values(
        ScanCase{"NextWord", kFive, 1, 0, false, kStep, kSmallSeen, End::Found, 2, 0, false},
        ScanCase{"NextOfLevel", kFive, 1, 5, false, kStep, kSmallSeen, End::Found, 2, 5, false},
        ScanCase{"PreviousWord", kFive, 3, 0, true, kStep, kSmallSeen, End::Found, 2, 0, false},
        ScanCase{"SmallNextAtEndLeavesForDownload", kFive, 5, 0, false, kStep, kSmallSeen,
                 End::ToDownload, 0, 0, false},
        ScanCase{"SmallPreviousAtFirstLeavesForDownload", kFive, 1, 0, true, kStep, kSmallSeen,
                 End::ToDownload, 0, 0, false},
        ScanCase{"SmallSpelledAtEndLeavesForMainMenu", kFive, 5, 0, false, kSpelled, kSmallSeen,
                 End::ToMainMenu, 0, 0, false},
        ScanCase{"LargeNextWrapsSilently", kFive, 5, 0, false, kStep, kLargeSeen, End::Found, 1, 0,
                 false},
        ScanCase{"LargePreviousWrapsToTheLast", kFive, 1, 0, true, kStep, kLargeSeenOff, End::Found,
                 5, 0, false},
        ScanCase{"LargeSpelledWrapsWithFriends", kFive, 5, 0, false, kSpelled, kLargeSeen,
                 End::Found, 1, 0, false},
        ScanCase{"LargeSpelledLeavesWithoutFriends", kFive, 5, 0, false, kSpelled, kLargeSeenOff,
                 End::ToMainMenu, 0, 0, false},
        ScanCase{"FreshLevelWrapsWithTheNoticeAndKeepsTheLevel", kFive, 5, 5, false, kStep,
                 kSmallFresh, End::Found, 2, 5, true},
        ScanCase{"FreshLevelAfterASpelledWordFallsBackToAll", kFive, 2, 9, false, kSpelled,
                 kLargeFresh, End::Found, 1, 0, true},
        ScanCase{"LevelChoiceStartsBeforeRecordOne",
                 {"CLOWN"},
                 0,
                 5,
                 false,
                 kSpelled,
                 kSmallFresh,
                 End::Found,
                 1,
                 5,
                 false},
        ScanCase{"LevelWithoutWordsFallsBackToAll",
                 {"CLOWN"},
                 0,
                 3,
                 false,
                 kSpelled,
                 kSmallFresh,
                 End::Found,
                 1,
                 0,
                 true},
        // The words changed under the screen: no word of the level is left. Each record is
        // seen once, then all words with the notice.
        ScanCase{"SeenLevelWithoutWordsIsBounded", kFive, 1, 7, false, kStep, kLargeSeen,
                 End::Found, 2, 0, true},
        ScanCase{"SeenLevelWithoutWordsIsBoundedBackwards", kFive, 3, 7, true, kStep, kLargeSeen,
                 End::Found, 1, 0, true},
        ScanCase{"SeenLevelWithoutWordsIsBoundedAfterASpelledWord", kFive, 1, 9, false, kSpelled,
                 kLargeSeen, End::Found, 2, 0, true},
        ScanCase{"NoWordAtAllEndsTheListOfASmallDatabase",
                 {},
                 0,
                 0,
                 false,
                 kStep,
                 kSmallFresh,
                 End::ToDownload,
                 0,
                 0,
                 false},
        ScanCase{"NoWordAtAllEndsTheList",
                 {},
                 0,
                 4,
                 false,
                 kStep,
                 kLargeSeen,
                 End::ToMainMenu,
                 0,
                 0,
                 true},
        ScanCase{"NoWordAtAllEndsTheListAfterASpelledWord",
                 {},
                 0,
                 0,
                 false,
                 kSpelled,
                 kLargeFresh,
                 End::ToMainMenu,
                 0,
                 0,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bs::spell
