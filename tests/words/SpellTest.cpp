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

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

using namespace spellCtl;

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

TEST_F(SpellTyping, VideoOffEndsThePraiseAtItsFirstTickSilently) {
    key('{');
    a.run(2);
    const size_t m = mark();
    type("ca", 1);
    key('t');
    const double t = a.now();
    a.run(5);
    const auto heard = heardSince(m);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3].path, "c:\\twdemo\\av\\DOG.wav");
    EXPECT_NEAR(heard[3].time - t, 2, 1e-6);  // tick 1 finishes, the next word a second later
}

TEST_F(SpellTyping, FriendsOffLeavesTickOneSilent) {
    key('^');
    a.run(2);
    EXPECT_TRUE(shown(kFriendsOff));
    EXPECT_FALSE(shown(kFriendsOn));
    const size_t m = mark();
    type("ca", 1);
    key('t');
    const double t = a.now();
    a.run(3.5);
    const auto heard = heardSince(m);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3].mode + ' ' + heard[3].path, "playNow c:\\twdemo\\av\\CAT.wav");
    EXPECT_NEAR(heard[3].time - t, 2, 1e-6);
}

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

}  // namespace
}  // namespace bs::test
