// The spelling screen's setting buttons and keys, automatic spelling, hints, overlays, the
// shown word and the delete prompt, and a second visit in the same run.

#include "SpellFixture.h"
#include "support/Avi.h"

namespace bs::test {
namespace {

using namespace spellCtl;

class SpellSettings : public SpellFixture {
  protected:
    void SetUp() override {
        SpellFixture::SetUp();
        voices();
    }
    // CAT, DOG and then `more` words of four letters; CAT and DOG with a 3 s clip.
    FrmSpell& openCatDog(int more = 28, bool clips = true) {
        writeDatabase(wordfile::kDatabase1, QStringList{"CAT", "DOG"} + wordsOf(more));
        for (const char* w : {"CAT", "DOG"}) {
            wordRecording(w, 1.0);
            if (clips) a.writeFile(QString("c:\\twdemo\\av\\%1.avi").arg(w), mjpegAvi(30, 100000));
        }
        FrmSpell& s = open(1);
        a.run(2);
        return s;
    }
    // The recordings requested, without the cuts (automatic spelling cuts the sound at
    // every tick while a finished word's sequence runs).
    QStringList pathsSince(size_t m) const {
        QStringList out;
        for (const Heard& h : heardSince(m))
            if (h.mode != "cutSound") out << h.path;
        return out;
    }
};

// ---- a second visit ------------------------------------------------------------------

TEST_F(SpellSettings, AfterAFinishedListTheFirstRightKeyOfTheNextVisitPlaysItsLetter) {
    writeDatabase(wordfile::kDatabase1, {"CAT", "DOG", "HEN", "PIG", "COW"});
    FrmSpell& s = open(1);
    a.run(2);
    for (int i = 0; i < 4; ++i) key('+');
    a.run(2);
    ASSERT_EQ(s.currentWord().text, "COW");
    spellCurrentWord();
    ASSERT_EQ(a.shownScreens(), QStringList{"frmMain"});  // the end of a small list
    open(1);                                              // back through the picker
    a.run(2);
    EXPECT_EQ(s.wordDone(), 0);
    const size_t m = mark();
    key('c');
    EXPECT_EQ(linesSince(m), QStringList{"playWhenFree c:/twdemo/wv/C.wav started"});
    EXPECT_EQ(line(), "   C * *   ");
}

// ---- setting buttons -------------------------------------------------------------------

TEST_F(SpellSettings, EachSettingKeyAndButtonSwitchesWithItsSound) {
    openCatDog();
    FrmSpell& s = spell();
    struct Row {
        int key;
        QString button, other, sound;
        std::function<int()> value;
        int expected;
    };
    const std::vector<Row> rows{
        {'{', kVideoOn, kVideoOff, "videoff", [&] { return s.videoMode(); }, 1},
        {'}', kVideoOff, kVideoOn, "videon", [&] { return s.videoMode(); }, 0},
        {'#', kUpper, kLower, "loweron", [&] { return s.letterCase(); }, 1},
        {'$', kLower, kUpper, "upperon", [&] { return s.letterCase(); }, 0},
        {'^', kFriendsOn, kFriendsOff, "friendsoff", [&] { return s.friendsOff(); }, 1},
        {'!', kFriendsOff, kFriendsOn, "friendson", [&] { return s.friendsOff(); }, 0},
    };
    for (bool byClick : {false, true}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(QString(QChar(r.key)).toStdString() + (byClick ? " click" : " key"));
            ASSERT_TRUE(shown(r.button));
            const size_t m = mark();
            if (byClick)
                click(r.button);
            else
                key(r.key);
            EXPECT_EQ(r.value(), r.expected);
            EXPECT_FALSE(shown(r.button));
            EXPECT_TRUE(shown(r.other));
            EXPECT_EQ(linesSince(m),
                      QStringList{"playWhenFree c:\\twdemo\\wv\\" + r.sound + ".wav started"});
            a.run(1);
        }
    }
}

TEST_F(SpellSettings, ExitsSetVideoAndCaseBackButKeepTheFriendVoices) {
    FrmSpell& s = openCatDog();
    type("{#^", 1);
    key(27);
    EXPECT_EQ(s.videoMode(), 0);
    EXPECT_EQ(s.letterCase(), 0);
    EXPECT_EQ(s.friendsOff(), 1);
    open(1);
    EXPECT_TRUE(shown(kVideoOn));
    EXPECT_TRUE(shown(kUpper));
    EXPECT_TRUE(shown(kFriendsOff));
    EXPECT_FALSE(shown(kFriendsOn));
}

// ---- automatic spelling ------------------------------------------------------------------

TEST_F(SpellSettings, AutomaticSpellingOfOneWordTypesItThenHandsBack) {
    FrmSpell& s = openCatDog();
    const size_t m = mark();
    key('(');
    EXPECT_EQ(s.friendsOff(), 1);
    EXPECT_EQ(s.overlayState(), 4);
    EXPECT_EQ(s.autoOneWord(), 1);
    EXPECT_TRUE(shown(kAutoOff));
    EXPECT_FALSE(shown(kAutoOne));
    EXPECT_FALSE(shown(kAutoAll));
    EXPECT_TRUE(shown(kFriendsOff));
    EXPECT_FALSE(shown(kFriendsOn));
    a.run(1);
    EXPECT_EQ(line(), "   C * *   ");
    // The automatic arrangement: overlays over the buttons, the level row greyed.
    EXPECT_TRUE(shown(kHideLast));
    EXPECT_FALSE(shown(kNext));
    EXPECT_TRUE(shown(levelGreyCopy(3)));
    EXPECT_FALSE(shown(levelGreyCopy(0)));
    EXPECT_TRUE(shown(levelGreenCopy(0)));
    click(kHideLast);
    EXPECT_TRUE(shown(kVideoAuto));
    a.run(2);
    EXPECT_EQ(line(), "   CAT   ");
    EXPECT_EQ(s.wordDone(), 1);
    // The praise's first tick ends the automatic spelling; it falls due with the
    // automatic tick that only cuts the sound, in either order.
    a.run(1.5);
    EXPECT_EQ(s.autoOneWord(), 0);
    EXPECT_EQ(s.friendsOff(), 0);
    EXPECT_EQ(s.overlayState(), 0);
    EXPECT_FALSE(shown(kAutoOff));
    EXPECT_TRUE(shown(kAutoOne));
    EXPECT_FALSE(shown(kHideLast));
    EXPECT_FALSE(shown(kVideoAuto));
    EXPECT_TRUE(shown(kFriendsOff));  // still says OFF although the voices are on
    a.run(8);
    EXPECT_EQ(pathsSince(m), (QStringList{"c:/twdemo/wv/C.wav", "c:/twdemo/wv/A.wav",
                                          "c:/twdemo/wv/T.wav", "c:\\twdemo\\wv\\verygoo.wav",
                                          "c:\\twdemo\\av\\CAT.wav", "c:\\twdemo\\av\\DOG.wav"}));
    EXPECT_TRUE(shown(kFriendsOn));  // the end of the video shows the real state
    EXPECT_EQ(s.currentWord().text, "DOG");
    EXPECT_EQ(line(), " * * *     ");  // nothing more is typed
}

TEST_F(SpellSettings, AutomaticSpellingOfAllWordsRunsToTheEndOfTheList) {
    FrmSpell& s = openCatDog(3, false);  // CAT, DOG, three more: a small list
    const size_t m = mark();
    key(':');
    a.run(60);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmMain"});
    const QStringList paths = pathsSince(m);
    // With the friend voices off: the word at once after its letters, no praise.
    EXPECT_EQ(paths.mid(0, 5),
              (QStringList{"c:/twdemo/wv/C.wav", "c:/twdemo/wv/A.wav", "c:/twdemo/wv/T.wav",
                           "c:\\twdemo\\av\\CAT.wav", "c:\\twdemo\\av\\DOG.wav"}));
    EXPECT_EQ(paths.filter("verygoo").size(), 0);
    EXPECT_EQ(paths.filter(".avi").size(), 0);
    EXPECT_EQ(paths.filter("\\av\\").size(), 9);  // each word said when shown and when spelled
    // A spelled word is said after the automatic tick that falls due with the praise's first
    // tick (that tick runs already), so it sounds until the next one cuts it a second later.
    const std::vector<Heard> heard = heardSince(m);
    int said = 0;
    for (auto h = heard.begin(); h != heard.end(); ++h) {
        if (h->mode != "playNow" || !h->path.contains("\\av\\")) continue;
        SCOPED_TRACE(h->path.toStdString());
        ++said;
        const auto cut =
            std::find_if(h, heard.end(), [](const Heard& c) { return c.mode == "cutSound"; });
        ASSERT_NE(cut, heard.end());
        EXPECT_GT(cut->time - h->time, 0.5);
    }
    EXPECT_EQ(said, 5);
    // The next visit starts with the friend voices still off.
    EXPECT_EQ(s.friendsOff(), 1);
    EXPECT_EQ(s.overlayState(), 4);
}

TEST_F(SpellSettings, AutomaticSpellingWithTheVideoOffGoesOnWithoutPraise) {
    FrmSpell& s = openCatDog();
    key('{');
    a.run(1);
    const size_t m = mark();
    key('(');
    a.run(10);
    EXPECT_EQ(pathsSince(m), (QStringList{"c:/twdemo/wv/C.wav", "c:/twdemo/wv/A.wav",
                                          "c:/twdemo/wv/T.wav", "c:\\twdemo\\av\\DOG.wav"}));
    EXPECT_TRUE(shown(kFriendsOff));  // no video ended to show the real state
    EXPECT_EQ(s.friendsOff(), 0);
}

TEST_F(SpellSettings, OverlaysTellWhyTheButtonsDoNotAnswer) {
    openCatDog();
    key(':');
    a.run(3.5);  // CAT typed
    a.run(1);    // tick 1: the word and the video at once
    ASSERT_TRUE(shown(kPlayer));
    click(kHideLast);
    EXPECT_TRUE(shown(kVideoWait));
    EXPECT_FALSE(shown(kVideoAuto));
    a.run(4);  // the video has ended; the next word hides the notices
    EXPECT_FALSE(shown(kVideoWait));
    a.run(1);
    click(kHideLast);
    EXPECT_TRUE(shown(kVideoAuto));
}

// ---- hints ---------------------------------------------------------------------------

TEST_F(SpellSettings, AHintTypesTheNextLetterASecondLater) {
    FrmSpell& s = openCatDog();
    key('c');
    a.run(1);
    const size_t m = mark();
    key(',');
    EXPECT_EQ(line(), "   C * *   ");
    a.run(1);
    EXPECT_EQ(line(), "   CA *   ");
    EXPECT_EQ(s.letterPos(), 3);
    a.run(3);
    EXPECT_EQ(line(), "   CA *   ");  // one letter only
    EXPECT_EQ(pathsSince(m), QStringList{"c:/twdemo/wv/A.wav"});
    // A hint ends automatic spelling, but brings back only the button for all words.
    key(':');
    click(kHint);
    EXPECT_FALSE(shown(kAutoOff));
    EXPECT_TRUE(shown(kAutoAll));
    EXPECT_FALSE(shown(kAutoOne));
    EXPECT_EQ(s.overlayState(), 0);
    EXPECT_FALSE(shown(kHideLast));
    a.run(1);
    EXPECT_EQ(line(), "   CAT   ");
    EXPECT_EQ(s.wordDone(), 1);
    a.run(1);
    EXPECT_FALSE(s.friendsOff() == 0);  // the hint leaves the friend voices as they were
}

TEST_F(SpellSettings, AHintDuringThePraiseWaitsForTheNextWord) {
    FrmSpell& s = openCatDog(28, false);
    type("ca", 1);
    key('t');
    a.run(0.5);
    key(',');
    const size_t m = mark();
    a.run(2.6);  // two hint ticks while the word is done: each only cuts the sound
    QStringList cuts = linesSince(m).filter("cutSound");
    EXPECT_EQ(cuts.size(), 2);
    a.run(3);  // DOG is presented, then its first letter typed
    EXPECT_EQ(s.currentWord().text, "DOG");
    EXPECT_EQ(line(), "   D * *   ");
    a.run(3);
    EXPECT_EQ(line(), "   D * *   ");
}

// ---- shown word, say again, delete prompt ---------------------------------------------------

TEST_F(SpellSettings, StarShowsTheWordOnceAndItsButtonAlways) {
    openCatDog();
    size_t m = mark();
    key('*');
    EXPECT_TRUE(shown(kHelp));
    EXPECT_EQ(screen().caption(kHelp), "   CAT   ");
    key('*');
    a.run(1);
    EXPECT_EQ(linesSince(m), QStringList{"playWhenFree c:\\twdemo\\wv\\twang4.wav started"});
    m = mark();
    click(kShowWord);
    a.run(1);
    key(13);
    click(kSayAgain);
    EXPECT_EQ(linesSince(m), (QStringList{"playWhenFree c:\\twdemo\\wv\\twang4.wav started",
                                          "playWhenFree c:\\twdemo\\av\\CAT.wav started",
                                          "playWhenFree c:\\twdemo\\av\\CAT.wav started"}));
    key('+');
    EXPECT_FALSE(shown(kHelp));
}

TEST_F(SpellSettings, TheDeletePromptAsksAndNoPutsItAway) {
    FrmSpell& s = openCatDog();
    key('*');
    key(']');
    EXPECT_FALSE(shown(kHelp));
    EXPECT_TRUE(shown(kDeletePrompt));
    EXPECT_EQ(screen().caption(kDeletePrompt), "        DELETE THIS WORD?");
    EXPECT_TRUE(shown(kDeleteYes));
    EXPECT_TRUE(shown(kDeleteNo));
    click(kDeleteNo);  // (YES: the word chooser's tests)
    EXPECT_FALSE(shown(kDeletePrompt));
    EXPECT_FALSE(shown(kDeleteYes));
    click(kDelete);
    EXPECT_EQ(screen().caption(kDeletePrompt), "         DELETE THIS WORD?");
    a.run(1);
    key('+');
    EXPECT_FALSE(shown(kDeletePrompt));
    key('/');  // the chooser opens; the word stays
    EXPECT_EQ(s.currentWord().text, "DOG");
}

TEST_F(SpellSettings, ClownIsNotDeletable) {
    writeDatabase(wordfile::kDatabase2, {"CLOWN"});
    open(2);
    a.run(1);
    const size_t m = mark();
    key(']');
    EXPECT_TRUE(shown(kNotDeletable));
    EXPECT_FALSE(shown(kDeletePrompt));
    EXPECT_EQ(linesSince(m), QStringList{"playWhenFree c:\\twdemo\\wv\\twang6.wav started"});
}

}  // namespace
}  // namespace bs::test
