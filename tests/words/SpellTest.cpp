// The spelling screen: loading a database, typing, praise, navigation, levels, the end of
// the list, settings, automatic spelling, hints and overlays.

#include "SpellFixture.h"

namespace bs::test {
namespace {

using namespace spellCtl;

const QString kDb1 = wordfile::kDatabase1;
const QString kDb2 = wordfile::kDatabase2;
const QString kDb5 = wordfile::kMyDatabase;

QString word(const QString& w, const char* mode = "playWhenFree") {
    return QString(mode) + " c:\\twdemo\\av\\" + w + ".wav started";
}

class SpellTest : public SpellFixture {};

// ---- load ------------------------------------------------------------------------------

TEST_F(SpellTest, LoadShowsTheChosenDatabaseAndSaysItsFirstWordAtTheFirstTick) {
    struct Row {
        int db;
        QString file, title;
    };
    for (const Row& r :
         {Row{1, kDb1, "   SPELLING - Database 1"}, Row{2, kDb2, "   SPELLING - Database 2"},
          Row{5, kDb5, "  SPELLING - MY Database"}}) {
        SCOPED_TRACE(r.db);
        writeDatabase(r.file, {"1", "1", "HOUSE", "CAT"});  // free records before the first word
        const size_t m = mark();
        FrmSpell& s = open(r.db);
        EXPECT_EQ(screen().caption(kTitle), r.title);
        EXPECT_EQ(s.wordIndex(), 3);
        EXPECT_EQ(line(), " * * * * *     ");
        EXPECT_TRUE(linesSince(m).isEmpty());  // said by the first tick, not by the load
        a.run(0.1);
        EXPECT_EQ(linesSince(m), QStringList{word("HOUSE")});
        key(27);
        a.run(1);
        EXPECT_EQ(a.shownScreens(), QStringList{"frmspellEn"});  // two words: small
        a.screen("frmspellEn").hide();
    }
}

TEST_F(SpellTest, SmallDatabaseCounterAddsUpOverVisits) {
    writeDatabase(kDb1, wordsOf(10));
    FrmSpell& s = open(1);
    EXPECT_EQ(s.smallDbCounter(), 2);  // 10 words: 1, then the first word shown
    EXPECT_TRUE(s.smallDatabase());
    for (int i = 0; i < 14; ++i) {  // back and forth: every word presented counts
        key(i % 2 ? '-' : '+');
        a.run(1.5);
    }
    EXPECT_EQ(s.smallDbCounter(), 16);
    key(27);  // still small: to the download screen; the counter stays
    EXPECT_EQ(a.shownScreens(), QStringList{"frmspellEn"});
    a.screen("frmspellEn").hide();
    open(1);
    EXPECT_EQ(s.smallDbCounter(), 27);  // 16 + 10 words + the first word
    key(27);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmMain"});
}

// ---- typing and praise -------------------------------------------------------------------

class SpellTyping : public SpellFixture {
  protected:
    void SetUp() override {
        SpellFixture::SetUp();
        voices();
        const QStringList words = {"CAT", "DOG", "HOUSE"};
        writeDatabase(wordfile::kDatabase1, words + wordsOf(27));
        for (const QString& w : words) wordRecording(w, 1.0);
        open(1);
        a.run(2);  // the first word is said
    }
};

TEST_F(SpellTyping, CatTypedLetterByLetterThenPraiseAndWordAndTheNextWord) {
    FrmSpell& s = spell();
    size_t m = mark();
    QStringList lines;
    for (char c : {'c', 'a', 't'}) {
        key(c);
        lines << line();
        if (c != 't') a.run(1);
    }
    EXPECT_EQ(lines, (QStringList{"   C * *   ", "   CA *   ", "   CAT   "}));
    EXPECT_EQ(s.wordDone(), 1);
    EXPECT_EQ(s.praiseIndex(), 1);
    const double t = a.now();
    a.run(10);
    const auto heard = heardSince(m);
    ASSERT_GE(heard.size(), 6u);
    QStringList what;
    for (const Heard& h : heard) what << h.mode + ' ' + h.path;
    EXPECT_EQ(
        what.mid(0, 6),
        (QStringList{"playWhenFree c:/twdemo/wv/C.wav", "playWhenFree c:/twdemo/wv/A.wav",
                     "playWhenFree c:/twdemo/wv/T.wav", "playIfFree c:\\twdemo\\wv\\verygoo.wav",
                     "playNow c:\\twdemo\\av\\CAT.wav", "playWhenFree c:\\twdemo\\av\\DOG.wav"}));
    EXPECT_NEAR(heard[3].time - t, 1, 1e-6);  // praise at tick 1
    EXPECT_NEAR(heard[4].time - t, 2, 1e-6);  // the word at tick 2
    EXPECT_EQ(s.wordDone(), 0);
    EXPECT_EQ(s.currentWord().text, "DOG");
    EXPECT_EQ(line(), " * * *     ");
}

// A switch that leaves the first tick after a spelled word silent: the fourth sound after
// the word's last letter comes two seconds after it.
struct SilentTickRow {
    const char* name;
    int key;            // the switch
    double runFor;      // seconds after the last letter
    const char* heard;  // the fourth sound after the word's letters: its mode and path
    QString indicatorOn, indicatorOff;  // the switch's indicators, where it has them
};

void PrintTo(const SilentTickRow& r, std::ostream* os) {
    *os << r.name;
}

class SpellSilentFirstTick : public SpellTyping,
                             public ::testing::WithParamInterface<SilentTickRow> {};

TEST_P(SpellSilentFirstTick, TheNextSoundComesTwoSecondsAfterTheWord) {
    const SilentTickRow& r = GetParam();
    key(r.key);
    a.run(2);
    if (!r.indicatorOn.isEmpty()) {
        EXPECT_TRUE(shown(r.indicatorOn));
        EXPECT_FALSE(shown(r.indicatorOff));
    }
    const size_t m = mark();
    type("ca", 1);
    key('t');
    const double t = a.now();
    a.run(r.runFor);
    const auto heard = heardSince(m);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3].mode + ' ' + heard[3].path, r.heard);
    EXPECT_NEAR(heard[3].time - t, 2, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Spell, SpellSilentFirstTick,
    ::testing::Values(
        // The praise ends at its first tick; the next word a second later.
        SilentTickRow{"VideoOff", '{', 5, "playWhenFree c:\\twdemo\\av\\DOG.wav", {}, {}},
        // No praise: the word is said again.
        SilentTickRow{"FriendsOff", '^', 3.5, "playNow c:\\twdemo\\av\\CAT.wav", kFriendsOff,
                      kFriendsOn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpellTyping, TheLastLetterAgainRedrawsTheWordAndCutsThePraise) {
    type("ca", 1);
    key('t');
    a.run(1.2);  // the praise plays
    const size_t m = mark();
    key('t');
    EXPECT_EQ(line(), "   CAT   ");
    EXPECT_EQ(linesSince(m), QStringList{"cutSound c:/twdemo/wv/blank.wav played"});
    key('x');  // a wrong key during the praise
    EXPECT_EQ(linesSince(m).last(), "playBlockingIfFree c:\\twdemo\\wv\\Ouch.wav played");
}

TEST_F(SpellTyping, EveryTryAtTheLastLetterAdvancesThePraise) {
    FrmSpell& s = spell();
    type("ca", 0.1);  // A still plays when t comes
    key('t');
    EXPECT_EQ(s.praiseIndex(), 2);  // refused once, then started
    EXPECT_EQ(s.wordDone(), 1);
}

TEST_F(SpellTyping, WrongKeysCycleThroughTheThirteenVoices) {
    FrmSpell& s = spell();
    const size_t m = mark();
    type("xxxxxxxxxxxxxx", 1);
    QStringList expected;
    for (int n = 1; n <= 13; ++n) expected << "playBlockingIfFree " + wrongKeySound(n) + " played";
    expected << "playBlockingIfFree " + wrongKeySound(1) + " played";
    EXPECT_EQ(linesSince(m), expected);
    EXPECT_EQ(s.wrongKeyCount(), 2);
    // Keys with a command or none, and a right key, are never wrong.
    const size_t m2 = mark();
    type(")#$", 1);
    EXPECT_EQ(linesSince(m2), (QStringList{"playWhenFree c:\\twdemo\\wv\\loweron.wav started",
                                           "playWhenFree c:\\twdemo\\wv\\upperon.wav started"}));
    // A wrong key while a sound plays is refused, and the count moves on all the same.
    key('c');
    key('q');
    EXPECT_EQ(linesSince(m2).last(), "playBlockingIfFree " + wrongKeySound(2) + " refused");
    EXPECT_EQ(s.wrongKeyCount(), 3);
}

// ---- Z, lower case, levels -------------------------------------------------------------

TEST_F(SpellTest, ZFollowsTheAccentOfTheLastRecordRead) {
    struct Row {
        char accent;
        QStringList voices;
    };
    for (const Row& r :
         {Row{'E', {"Ze", "Ze", "fZe"}}, Row{'A', {"Z", "Z", "Z"}}, Row{' ', {"Z", "Z", "Z"}}}) {
        SCOPED_TRACE(r.accent);
        writeDatabase(wordfile::kDatabase1, {"ZZZ", "CAT"}, r.accent);
        open(1);
        a.run(2);
        const size_t m = mark();
        type("zzz", 1);
        QStringList expected;
        for (const QString& v : r.voices)
            expected << "playWhenFree c:/twdemo/wv/" + v + ".wav started";
        EXPECT_EQ(linesSince(m).mid(0, 3), expected);
        key(27);
        a.run(1);
        a.screen("frmspellEn").hide();
    }
}

TEST_F(SpellTest, LowerCaseShowsSmallLettersButKeepsTheCapitalZ) {
    voices();
    writeDatabase(wordfile::kDatabase1, {"ZOO", "CAT"});
    open(1);
    key('#');
    a.run(2);
    EXPECT_TRUE(shown(kLower));
    const size_t m = mark();
    type("ZOO", 1);
    EXPECT_EQ(line(), "   Zoo   ");
    EXPECT_EQ(linesSince(m).mid(0, 3), (QStringList{"playWhenFree c:/twdemo/wv/Z.wav started",
                                                    "playWhenFree c:/twdemo/wv/o.wav started",
                                                    "playWhenFree c:/twdemo/wv/o.wav started"}));
}

TEST_F(SpellTest, LevelFiveOnAFreshDatabaseTwoPresentsClown) {
    writeDatabase(wordfile::kDatabase2, {"CLOWN"});
    FrmSpell& s = open(2);
    a.run(2);
    click(levelButton(5));
    EXPECT_TRUE(shown(levelIndicator(5)));
    EXPECT_FALSE(shown(levelIndicator(0)));
    EXPECT_TRUE(shown(levelButton(0)));
    const size_t m = mark();
    a.run(1.5);
    EXPECT_EQ(s.wordIndex(), 1);
    EXPECT_EQ(s.levelFilter(), 5);
    EXPECT_FALSE(shown(kNoword));
    EXPECT_EQ(linesSince(m), QStringList{"playWhenFree c:\\twdemo\\av\\CLOWN.wav started"});
}

TEST_F(SpellTest, LevelThreeFindsNothingAndTheNoticeStartsAgainAtAll) {
    writeDatabase(wordfile::kDatabase2, {"CLOWN"});
    FrmSpell& s = open(2);
    a.run(2);
    click(levelButton(3));
    a.run(1.5);
    EXPECT_TRUE(shown(kNoword));
    EXPECT_EQ(s.levelFilter(), 0);
    EXPECT_TRUE(shown(levelIndicator(3)));  // the row keeps the chosen level
    EXPECT_EQ(s.currentWord().text, "CLOWN");

    const size_t m = mark();
    const double t = a.now();
    a.focus(kSpell, kNoword);
    a.run(0);
    EXPECT_EQ(linesSince(m), (QStringList{"cutSound c:/twdemo/wv/blank.wav played",
                                          "playNow c:\\twdemo\\wv\\twang2.wav started",
                                          "playNow c:\\twdemo\\av\\CLOWN.wav started"}));
    EXPECT_NEAR(a.now() - t, 3, 0.3);  // the wait, after cutting the sound
    EXPECT_FALSE(shown(kNoword));
    EXPECT_TRUE(shown(levelIndicator(0)));
    EXPECT_FALSE(shown(levelIndicator(3)));
    EXPECT_EQ(s.levelSeen(), 1);
    EXPECT_EQ(s.smallDbCounter(), 2);  // the load again: 1 + 1 word is small, then CLOWN
}

TEST_F(SpellTest, NextAfterALevelChoiceWrapsToTheLevelsFirstWordWithTheNotice) {
    writeDatabase(wordfile::kDatabase1,
                  QStringList{"CAT", "HOUSE", "DOG", "MOUSE"} + wordsOf(26, 7));
    FrmSpell& s = open(1);
    a.run(1);
    click(levelButton(5));
    a.run(1.5);
    EXPECT_EQ(s.currentWord().text, "HOUSE");
    key('+');
    EXPECT_EQ(s.currentWord().text, "MOUSE");
    EXPECT_FALSE(shown(kNoword));
    a.run(1);
    key('+');
    EXPECT_EQ(s.currentWord().text, "HOUSE");
    EXPECT_TRUE(shown(kNoword));
    EXPECT_EQ(s.levelFilter(), 5);
}

// ---- the end of the list -------------------------------------------------------------

struct EndRow {
    const char* name;
    int words;
    bool friendsOff;
    bool bySpelling;  // the last word spelled, or "+" on it
    const char* screen;
    QString wordAfter;  // when the screen stays
};

class SpellEndOfList : public SpellFixture, public ::testing::WithParamInterface<EndRow> {};

TEST_P(SpellEndOfList, LeavesOrWraps) {
    const EndRow& r = GetParam();
    writeDatabase(wordfile::kDatabase1, QStringList{"CAT"} + wordsOf(r.words - 1, 3));
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        FrmSpell& s = open(1);
        a.run(1);
        if (r.friendsOff) key('^');
        // To the last word.
        if (r.words > 20) {
            key('-');
        } else {
            for (int i = 1; i < r.words; ++i) key('+');
        }
        a.run(2);
        EXPECT_EQ(s.wordIndex(), r.words);
        if (r.bySpelling)
            spellCurrentWord();
        else
            key('+');
        a.run(1);
        EXPECT_EQ(a.shownScreens(), QStringList{r.screen});
        if (QString(r.screen) == kSpell) {
            EXPECT_EQ(s.currentWord().text, r.wordAfter);
            key(27);
            a.run(1);
        }
        for (const QString& n : a.shownScreens()) a.screen(n).hide();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spell, SpellEndOfList,
    ::testing::Values(EndRow{"FiveSpelled", 5, false, true, "frmMain", {}},
                      EndRow{"FiveSpelledFriendsOff", 5, true, true, "frmMain", {}},
                      EndRow{"FiveNext", 5, false, false, "frmspellEn", {}},
                      EndRow{"ThirtySpelled", 30, false, true, "frmSpell", "CAT"},
                      EndRow{"ThirtySpelledFriendsOff", 30, true, true, "frmMain", {}},
                      EndRow{"ThirtyNext", 30, false, false, "frmSpell", "CAT"},
                      EndRow{"ThirtyNextFriendsOff", 30, true, false, "frmSpell", "CAT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpellTest, ADatabaseWithoutAWordEndsAtOnceAsASmallListDoes) {
    writeDatabase(wordfile::kMyDatabase, {});
    FrmSpell& s = open(5);
    EXPECT_EQ(line(), "");
    key('a');  // nothing to type
    EXPECT_EQ(line(), "");
    a.run(0.1);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmspellEn"});
    EXPECT_EQ(s.smallDbCounter(), 0);
}

TEST_F(SpellTest, PreviousOnTheFirstWordOfASmallListLeavesForTheDownloadScreen) {
    writeDatabase(wordfile::kDatabase1, {"CAT", "DOG"});
    open(1);
    a.run(1);
    key('-');
    EXPECT_EQ(a.shownScreens(), QStringList{"frmspellEn"});
}

TEST_F(SpellTest, AutomaticSpellingKeepsTheLowerCase) {
    voices();
    writeDatabase(wordfile::kDatabase1, QStringList{"CAT"} + wordsOf(25));
    FrmSpell& s = open(1);
    a.run(1);
    key('#');
    a.run(1);
    key(':');
    a.run(3.5);
    EXPECT_EQ(line(), "   cat   ");
    EXPECT_EQ(s.letterCase(), 1);
    EXPECT_TRUE(shown(kLower));
    EXPECT_EQ(screen().caption(kLower), " $Lower Case");
}

TEST_F(SpellTest, ACharacterThatIsNoLetterIsTypedWithoutAVoice) {
    voices();
    writeDatabase(wordfile::kDatabase1, {"B4", "CAT"});
    FrmSpell& s = open(1);
    a.run(1);
    const size_t m = mark();
    key('b');
    a.run(1);
    key('4');
    EXPECT_EQ(line(), "   B4   ");
    EXPECT_EQ(s.wordDone(), 1);
    EXPECT_EQ(linesSince(m), QStringList{"playWhenFree c:/twdemo/wv/B.wav started"});
}

TEST_F(SpellTest, AWordThatIsNoPlainNameIsSaidWithTheDefaultSound) {
    voices();
    // No path is built from such a word: each time it is to be said the request names no
    // file, and the sound system plays its default sound as for a missing recording.
    const QStringList words{"..", "A/B", "A\\B", "C:X", "C..", ".CAT"};
    writeDatabase(kDb1, words + QStringList{"CAT"});
    FrmSpell& s = open(1);
    a.run(1);
    const QString defaultSound = "playWhenFree  started";
    for (qsizetype i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(words[i].toStdString());
        ASSERT_EQ(s.currentWord().text, words[i]);
        const size_t m = mark();
        key(13);
        a.run(1);
        key('+');
        a.run(1);
        const QString next = i + 1 < words.size() ? defaultSound : word("CAT");
        EXPECT_EQ(linesSince(m), (QStringList{defaultSound, next}));
    }
    for (const auto& e : a.sounds()) {
        if (e[2].isEmpty()) {
            EXPECT_EQ(e.fields.value(4), "missing");
        }
    }

    // Spelled, it is said again after the praise.
    key('-');
    a.run(1);
    ASSERT_EQ(s.currentWord().text, ".CAT");
    const size_t m = mark();
    type(".ca", 1);
    key('t');
    a.run(2.5);
    EXPECT_TRUE(linesSince(m).contains("playNow  started"))
        << linesSince(m).join('\n').toStdString();
}

}  // namespace
}  // namespace bs::test
