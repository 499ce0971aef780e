#include "RandomLettersFixture.h"
#include "letters/RandomLetters.h"

namespace bs::test {
namespace {

const QString kUpper = "frmABCrsuc";
const QString kLower = "frmABCrslc";

class RandomLettersTest : public LetterScreens {
  protected:
    RandomLetters& screen(const QString& name) { return *app.app().get<RandomLetters>(name); }
    // Position of the first trace event with these leading fields, from a position on.
    int traceIndex(const QStringList& fields, int from = 0) {
        const auto& ev = app.trace().events();
        for (int i = from; i < int(ev.size()); ++i)
            if (ev[size_t(i)].fields.mid(0, fields.size()) == fields) return i;
        return -1;
    }
};

TEST_F(RandomLettersTest, AbcMenuROpensTheUpperCaseScreenEmpty) {
    openRandomLetters();
    EXPECT_EQ(app.shownScreens(), QStringList{kUpper});
    EXPECT_EQ(caption(kUpper, "Label2"), "");
    EXPECT_FALSE(shown(kUpper, "Help"));
}

TEST_F(RandomLettersTest, ALetterIsShownOnlyWhenItsVoiceStarts) {
    openRandomLetters();
    size_t m = mark();
    app.key(kUpper, 'b');
    EXPECT_EQ(caption(kUpper, "Label2"), "B");
    app.run(0.1);
    // B still plays: the next letters are refused. One of this screen's case does nothing
    // more; one of the other case is a wrong key, whose voice is refused as well.
    app.key(kUpper, 'C');
    app.key(kUpper, 'd');
    EXPECT_EQ(caption(kUpper, "Label2"), "B");
    EXPECT_EQ(linesSince(m), (QStringList{"playIfFree c:/twdemo/wv/B.WAV started",
                                          "playIfFree c:/twdemo/wv/C.WAV refused",
                                          "playIfFree c:/twdemo/wv/D.WAV refused",
                                          "playBlockingIfFree c:\\twdemo\\wv\\Oboy.wav refused"}));
    app.run(1);
    app.key(kUpper, 'e');
    EXPECT_EQ(caption(kUpper, "Label2"), "E");

    // The lower-case screen shows either key in lower case.
    app.run(1);
    app.key(kUpper, '+');
    app.run(1);
    app.key(kLower, 'G');
    EXPECT_EQ(caption(kLower, "Label2"), "g");
    app.run(1);
    app.key(kLower, 'h');
    EXPECT_EQ(caption(kLower, "Label2"), "h");
}

TEST_F(RandomLettersTest, ZFollowsTheUsUkSetting) {
    struct Row {
        char accent;
        const char* key;    // the letter key's recording
        const char* dash;   // '-'
        const char* again;  // the Again button
    };
    const Row rows[] = {
        {'A', "c:/twdemo/wv/FZ.WAV", "c:/twdemo/wv/FZ.wav", "c:/twdemo/wv/Z.wav"},
        {'E', "c:/twdemo/wv/FZe.WAV", "c:/twdemo/wv/FZe.wav", "c:/twdemo/wv/Ze.wav"},
    };
    openRandomLetters();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.accent);
        setAccent(app, r.accent);
        const size_t m = mark();
        app.key(kUpper, 'z');
        EXPECT_EQ(caption(kUpper, "Label2"), "Z");
        app.run(1);
        app.key(kUpper, '-');
        app.run(1);
        app.click(kUpper, "LblAgain");
        app.run(1);
        EXPECT_EQ(linesSince(m), (QStringList{QString("playIfFree %1 started").arg(r.key),
                                              QString("playIfFree %1 started").arg(r.dash),
                                              QString("playIfFree %1 started").arg(r.again)}));
    }
}

TEST_F(RandomLettersTest, WithoutASettingZIsNeitherShownNorSpoken) {
    openRandomLetters();
    for (char accent : {' ', '\0', 'a', 'B'}) {
        SCOPED_TRACE(int(accent));
        setAccent(app, accent);
        app.run(2);
        const size_t m = mark();
        app.key(kUpper, 'Z');  // a letter of this screen's case: nothing at all
        EXPECT_EQ(caption(kUpper, "Label2"), "");
        EXPECT_TRUE(linesSince(m).isEmpty());
        app.key(kUpper, 'z');  // the other case: a wrong key
        ASSERT_EQ(heardSince(m).size(), 1u);
        EXPECT_EQ(heardSince(m)[0].mode, "playBlockingIfFree");
    }

    // A Z shown under "A" cannot be replayed once the setting is gone: '-' is then a wrong
    // key and Again does nothing.
    setAccent(app, 'A');
    app.run(2);
    app.key(kUpper, 'Z');
    app.run(1);
    setAccent(app, ' ');
    const size_t m = mark();
    app.click(kUpper, "LblAgain");
    EXPECT_TRUE(linesSince(m).isEmpty());
    app.key(kUpper, '-');
    ASSERT_EQ(heardSince(m).size(), 1u);
    EXPECT_EQ(heardSince(m)[0].mode, "playBlockingIfFree");
}

TEST_F(RandomLettersTest, EveryKeyPressNumbersTheWrongKeyVoice) {
    openRandomLetters();
    // Twelve letters, then wrong keys as the 13th and 14th presses.
    for (char c = 'A'; c < 'A' + 12; ++c) {
        app.key(kUpper, c);
        app.run(1);
    }
    EXPECT_EQ(screen(kUpper).wrongKeyCount(), 12);
    size_t m = mark();
    app.key(kUpper, '1');
    EXPECT_EQ(screen(kUpper).wrongKeyCount(), 0);
    app.key(kUpper, '2');
    EXPECT_EQ(linesSince(m), (QStringList{"playBlockingIfFree c:\\twdemo\\wv\\keeptryn.wav played",
                                          "playBlockingIfFree c:\\twdemo\\wv\\Ouch.wav played"}));
    // The wrong-key voice blocks: the second key was handled once the first voice ended.
    EXPECT_NEAR(heardSince(m)[1].time - heardSince(m)[0].time, 0.8, 0.01);

    // Clicks leave the count alone.
    app.click(kUpper, "lblHelp");
    app.run(3);
    app.click(kUpper, "LblAgain");
    EXPECT_EQ(screen(kUpper).wrongKeyCount(), 1);
}

TEST_F(RandomLettersTest, ACountTakenTo13BySwitchingAwayStartsAgainOnTheNextVisit) {
    // ']' leaves the upper-case screen, '+' the lower-case one; both as the 13th press.
    struct Row {
        QString screen;
        int leaveKey;
    };
    for (const Row& r : {Row{kUpper, ']'}, Row{kLower, '+'}}) {
        SCOPED_TRACE(r.screen.toStdString());
        SimApp fresh;
        startAtRandomLetters(fresh);
        if (r.screen == kLower) {
            fresh.key(kUpper, '+');
            fresh.run(1);
        }
        for (char c = 'A'; c < 'A' + 12; ++c) {
            fresh.key(r.screen, c);
            fresh.run(1);
        }
        fresh.key(r.screen, r.leaveKey);
        fresh.run(4);
        EXPECT_FALSE(fresh.screen(r.screen).isLoaded());
        EXPECT_EQ(fresh.app().get<RandomLetters>(r.screen)->wrongKeyCount(), 0);
    }
}

TEST_F(RandomLettersTest, CommandAndOtherNonLetterKeysAreWrongKeys) {
    openRandomLetters();
    int press = 0;
    for (int ch : {int('!'), int('^'), 13, int(' '), int('0'), int('5'), int('9'), int('-')}) {
        SCOPED_TRACE(ch);
        ++press;
        const size_t m = mark();
        app.key(kUpper, ch);
        EXPECT_EQ(linesSince(m),
                  QStringList{"playBlockingIfFree " + wrongKeySound(press) + " played"});
        EXPECT_TRUE(app.shownScreens() == QStringList{kUpper});
    }
}

TEST_F(RandomLettersTest, DashAndAgainReplayTheShownLetter) {
    openRandomLetters();
    app.click(kUpper, "LblAgain");  // nothing shown: nothing to replay
    app.key(kUpper, 'c');
    app.run(1);
    const size_t m = mark();
    app.key(kUpper, '-');
    app.run(1);
    app.click(kUpper, "LblAgain");
    EXPECT_EQ(linesSince(m), (QStringList{"playIfFree c:/twdemo/wv/C.wav started",
                                          "playIfFree c:/twdemo/wv/C.wav started"}));
    EXPECT_EQ(screen(kUpper).wrongKeyCount(), 2);
}

TEST_F(RandomLettersTest, HelpShowsItsLineAndPlaysOnlyItsPrompt) {
    openRandomLetters();
    for (const QString& s : {kUpper, kLower}) {
        SCOPED_TRACE(s.toStdString());
        size_t m = mark();
        app.key(s, '*');
        EXPECT_TRUE(shown(s, "Help"));
        EXPECT_EQ(caption(s, "Help"), "Type in any letter randomly");
        EXPECT_EQ(linesSince(m), QStringList{"playIfFree c:/twdemo/wv/Helplet2.wav started"});
        app.run(3);
        app.key(s, 'k');  // a shown letter hides the line again
        EXPECT_FALSE(shown(s, "Help"));
        app.run(1);
        m = mark();
        app.click(s, "lblHelp");
        EXPECT_TRUE(shown(s, "Help"));
        EXPECT_EQ(linesSince(m), QStringList{"playIfFree c:/twdemo/wv/Helplet2.wav started"});
        app.run(3);
        app.key(s, '+');
        app.run(1);
    }
}

TEST_F(RandomLettersTest, CaseSwitchByKeyAndByClick) {
    openRandomLetters();
    app.key(kUpper, 'q');
    app.run(1);
    // Upper to lower: the switch first, then its voice once.
    int from = int(app.trace().events().size());
    app.key(kUpper, '+');
    const int shownAt = traceIndex({"show", kLower}, from);
    const int voiceAt =
        traceIndex({"sound", "playIfFree", "c:\\twdemo\\wv\\loweron.wav", "started"}, from);
    ASSERT_GE(shownAt, 0);
    EXPECT_GT(voiceAt, shownAt);

    // Lower to upper by key while a letter still plays: "upperon" cuts it off, then the
    // switch; the upper-case screen comes back empty.
    app.run(1);
    app.key(kLower, 'w');
    from = int(app.trace().events().size());
    app.key(kLower, '+');
    const int cutAt =
        traceIndex({"sound", "playNow", "c:\\twdemo\\wv\\upperon.wav", "started"}, from);
    ASSERT_GE(cutAt, 0);
    EXPECT_GT(traceIndex({"show", kUpper}, from), cutAt);
    EXPECT_EQ(caption(kUpper, "Label2"), "");

    // Lower to upper by click while a letter plays: switched, but the voice is lost.
    app.run(1);
    app.click(kUpper, "Label3");
    app.run(1);
    app.key(kLower, 'w');
    const size_t m = mark();
    app.click(kLower, "Label3");
    EXPECT_EQ(app.shownScreens(), QStringList{kUpper});
    EXPECT_EQ(linesSince(m), QStringList{"playIfFree c:\\twdemo\\wv\\upperon.wav refused"});
}

TEST_F(RandomLettersTest, TestKeyOpensTheTypingTestOfItsCaseAfterThePrompt) {
    struct Row {
        bool lower;
        bool byClick;
        QString test;
    };
    for (const Row& r : {Row{false, false, "frmABCrsuctU"}, Row{true, false, "frmABCrsuctL"},
                         Row{false, true, "frmABCrsuctU"}}) {
        SCOPED_TRACE(r.test.toStdString());
        SimApp fresh;
        startAtRandomLetters(fresh);
        QString s = kUpper;
        if (r.lower) {
            fresh.key(kUpper, '+');
            fresh.run(1);
            s = kLower;
        }
        fresh.key(s, 'm');  // a letter still playing is cut off by the prompt
        const double t0 = fresh.now();
        if (r.byClick)
            fresh.click(s, "testletters");
        else
            fresh.key(s, ']');
        const auto snd = fresh.sounds();
        ASSERT_GE(snd.size(), 2u);
        EXPECT_EQ(snd[snd.size() - 2].fields.mid(1),
                  (QStringList{"playNow", "c:\\twdemo\\wv\\typein.wav", "started"}));
        const auto loads = fresh.trace().named("load");
        ASSERT_FALSE(loads.empty());
        EXPECT_EQ(loads.back()[1], r.test);
        EXPECT_NEAR(loads.back().time - t0, 3.0, 0.01);
        EXPECT_EQ(fresh.shownScreens(), QStringList{r.test});
    }
}

TEST_F(RandomLettersTest, KeysHeldDuringThePauseReachTheTypingTestAndHeldClicksAreDropped) {
    openRandomLetters();
    const double t0 = app.now();
    // Esc pressed a second into the 3 s pause goes where the focus is once the pause is
    // over: the typing test, which leaves for the ABC 123 menu.
    app.keyAt(t0 + 1, kUpper, 27);
    app.key(kUpper, ']');
    EXPECT_EQ(app.shownScreens(), QStringList{"frmABC"});
    const auto keys = app.trace().named("key");
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back()[1], "frmABCrsuctU");
    EXPECT_EQ(keys.back()[2], "27");

    // A click on Random Letters' own Esc button meanwhile is dropped with its window.
    app.key("frmABC", 'r');
    const double t1 = app.now();
    app.clickAt(t1 + 1, kUpper, "Label1");
    app.key(kUpper, ']');
    EXPECT_EQ(app.shownScreens(), QStringList{"frmABCrsuctU"});
}

TEST_F(RandomLettersTest, EscCutsTheSoundAndReturnsToTheMenu) {
    openRandomLetters();
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick);
        app.key(kUpper, '*');  // a two-second prompt
        app.run(0.5);
        ASSERT_TRUE(app.app().sound().busy());
        if (byClick)
            app.click(kUpper, "Label1");
        else
            app.key(kUpper, 27);
        EXPECT_EQ(app.sounds().back().fields.mid(1, 2),
                  (QStringList{"cutSound", "c:/twdemo/wv/blank.wav"}));
        EXPECT_FALSE(app.app().sound().busy());
        EXPECT_EQ(app.shownScreens(), QStringList{"frmABC"});
        app.key("frmABC", 'r');
    }
}

TEST_F(RandomLettersTest, SlashOpensTheShowOfItsCase) {
    openRandomLetters();
    app.key(kUpper, '/');
    EXPECT_EQ(app.shownScreens(), QStringList{"frmABCrsucA"});
    app.key("frmABCrsucA", 27);
    app.key(kUpper, '+');
    app.run(1);
    app.click(kLower, "Label4");
    EXPECT_EQ(app.shownScreens(), QStringList{"frmABCrslcA"});
    EXPECT_TRUE(app.screen("frmABCrslcA").timer("Timer1").enabled());
}

// The screens have no error fallback: an unreadable "wd.ddt" must not end the program at
// the first key. It counts as no setting.
TEST_F(RandomLettersTest, AnUnreadableWordFileCountsAsNoSetting) {
    makeWordFileUnreadable(app);
    openRandomLetters();
    app.key(kUpper, 'a');
    EXPECT_EQ(caption(kUpper, "Label2"), "A");
    app.run(1);
    const size_t m = mark();
    app.key(kUpper, 'Z');
    app.click(kUpper, "LblAgain");
    EXPECT_EQ(linesSince(m), QStringList{"playIfFree c:/twdemo/wv/A.wav started"});
    EXPECT_EQ(caption(kUpper, "Label2"), "A");
    EXPECT_FALSE(app.sim().ended());
    EXPECT_TRUE(app.sim().messages.isEmpty());
}

}  // namespace
}  // namespace bs::test
