// The numbers game and its automatic numbers, driven in virtual time.

#include <gtest/gtest.h>

#include "letters/NumbersGame.h"
#include "shell/Conventions.h"
#include "support/SimApp.h"

namespace bs::test {
namespace {

constexpr int kEsc = 27;
constexpr double kDigitVoice = 0.8;
constexpr double kWrongVoice = 0.6;

class NumbersGame : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int d = 0; d <= 9; ++d) a.writeWav(numberVoice(d), kDigitVoice);
        for (int n = 1; n <= kWrongKeySoundCount; ++n) a.writeWav(wrongKeySound(n), kWrongVoice);
        a.writeWav("c:/twdemo/wv/Helpnum1.wav", 2.0);
        a.writeWav("c:/twdemo/wv/blank.wav", 0.05);
        a.start();
        a.key("frmMain", 'a');
        a.key("frmABC", 'n');
    }

    // The sounds requested since the mark, as "mode path result".
    QStringList soundsSince(size_t mark) const { return a.soundLinesSince(mark); }
    // The wrong-key voice numbers played since the mark.
    std::vector<int> wrongVoicesSince(size_t mark) const {
        std::vector<int> out;
        const auto all = a.sounds();
        for (size_t i = mark; i < all.size(); ++i)
            for (int n = 1; n <= kWrongKeySoundCount; ++n)
                if (all[i][1] == "playBlockingIfFree" && all[i][2] == wrongKeySound(n))
                    out.push_back(n);
        return out;
    }
    // A digit pressed once the previous voice has ended, so that it is accepted.
    void acceptedDigit(char d) {
        a.run(kDigitVoice + 0.1);
        a.key("frmABCnum", d);
        ASSERT_EQ(game().caption("Label2"), QString(QChar(d)));
    }
    FrmABCnum& game() { return *a.app().get<FrmABCnum>("frmABCnum"); }
    Screen& autoNumbers() { return a.screen("frmABCnumA"); }

    SimApp a;
};

TEST_F(NumbersGame, MenuOpensTheGameByKeyAndHotArea) {
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
    EXPECT_EQ(game().caption("Label2"), "");
    EXPECT_FALSE(game().shown("Help"));
    a.key("frmABCnum", kEsc);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABC"});
    a.click("frmABC", "Label6");
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
    a.click("frmABCnum", "Label1");
    a.key("frmABC", 'N');
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
}

TEST_F(NumbersGame, DigitShowsAndSaysItselfAndIsRefusedWhileAVoicePlays) {
    a.click("frmABCnum", "lblHelp");
    a.run(2.1);
    const size_t mark = a.sounds().size();
    a.key("frmABCnum", '7');
    EXPECT_EQ(game().caption("Label2"), "7");
    EXPECT_FALSE(game().shown("Help"));
    a.run(0.3);
    a.key("frmABCnum", '3');  // seven is still being said
    EXPECT_EQ(game().caption("Label2"), "7");
    EXPECT_EQ(soundsSince(mark), (QStringList{"playIfFree c:/twdemo/wv/L7.WAV started",
                                              "playIfFree c:/twdemo/wv/L3.WAV refused"}));
    // The refused digit only counted: two keys so far, so the next wrong key is voice 3.
    EXPECT_EQ(game().wrongKeyCount(), 2);
    a.run(1);
    a.key("frmABCnum", 'x');
    EXPECT_EQ(wrongVoicesSince(mark), std::vector<int>{3});
}

TEST_F(NumbersGame, ARefusedDigitAboveThirteenStartsTheCountAgain) {
    // Twelve wrong keys (voices 1 to 12, the count at 12), a digit said (13), then a digit
    // refused while that voice plays: 14, above 13, so the count becomes 1 and the next
    // wrong key plays voice 2. Without the reset it would be 15, past the last voice.
    for (int i = 0; i < 12; ++i) a.key("frmABCnum", 'q');
    a.key("frmABCnum", '4');
    a.run(0.1);
    const size_t mark = a.sounds().size();
    a.key("frmABCnum", '5');
    EXPECT_EQ(soundsSince(mark), QStringList{"playIfFree c:/twdemo/wv/L5.WAV refused"});
    EXPECT_EQ(game().wrongKeyCount(), 1);
    a.run(kDigitVoice);
    a.key("frmABCnum", 'q');
    EXPECT_EQ(wrongVoicesSince(mark), std::vector<int>{2});
}

TEST_F(NumbersGame, WrongKeyVoicesRunOneToThirteenThenTwoToThirteen) {
    const size_t mark = a.sounds().size();
    for (int i = 0; i < 13 + 12 + 2; ++i)
        a.key("frmABCnum", 'q');  // each voice plays to its end first
    std::vector<int> want;
    for (int n = 1; n <= 13; ++n) want.push_back(n);
    for (int n = 2; n <= 13; ++n) want.push_back(n);
    want.push_back(2);
    want.push_back(3);
    EXPECT_EQ(wrongVoicesSince(mark), want);
    // Each voice held the screen until it had ended.
    const auto s = a.sounds();
    EXPECT_NEAR(s.back().time - s[s.size() - 2].time, kWrongVoice, 1e-6);
}

TEST_F(NumbersGame, AcceptedDigitsMoveTheNextWrongVoiceOn) {
    struct Case {
        int digits;
        int voice;
    };
    // Five digits then a wrong key: voice 6. Thirteen or more push the count past 13,
    // which starts the voices again at 1.
    for (const Case c : {Case{5, 6}, Case{12, 13}, Case{13, 1}, Case{20, 1}}) {
        SimApp fresh;
        for (int d = 0; d <= 9; ++d) fresh.writeWav(numberVoice(d), kDigitVoice);
        fresh.start();
        fresh.key("frmMain", 'a');
        fresh.key("frmABC", 'n');
        for (int i = 0; i < c.digits; ++i) {
            fresh.run(kDigitVoice + 0.1);
            fresh.key("frmABCnum", '0' + i % 10);
        }
        fresh.run(kDigitVoice + 0.1);
        fresh.key("frmABCnum", '#');
        const auto s = fresh.sounds();
        EXPECT_EQ(s.back()[2], wrongKeySound(c.voice)) << c.digits << " digits";
        EXPECT_EQ(s.back()[1], "playBlockingIfFree");
    }
}

TEST_F(NumbersGame, ManyKeysDoNotOverflowTheWrongKeyCount) {
    // A digit voice that lasts, and a long run of "-" keys that only try to repeat it:
    // every one of them counts, far past what a 16-bit counter holds.
    a.writeWav(numberVoice(7, ".WAV"), 30);
    a.key("frmABCnum", '7');
    for (int i = 0; i < 33000; ++i) a.key("frmABCnum", '-');
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
    a.run(31);
    const size_t mark = a.sounds().size();
    a.key("frmABCnum", 'q');
    a.key("frmABCnum", 'q');
    EXPECT_EQ(wrongVoicesSince(mark), (std::vector<int>{1, 2}));
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
}

TEST_F(NumbersGame, AgainRepeatsTheShownDigitOrIsAWrongKey) {
    size_t mark = a.sounds().size();
    a.key("frmABCnum", '-');           // no digit yet: a wrong key
    a.click("frmABCnum", "LblAgain");  // no digit: nothing, not counted
    EXPECT_EQ(wrongVoicesSince(mark), std::vector<int>{1});
    EXPECT_EQ(game().wrongKeyCount(), 1);
    acceptedDigit('4');
    a.run(1);
    mark = a.sounds().size();
    a.key("frmABCnum", '-');
    a.run(1);
    a.click("frmABCnum", "LblAgain");
    EXPECT_EQ(soundsSince(mark), (QStringList{"playIfFree c:/twdemo/wv/L4.wav started",
                                              "playIfFree c:/twdemo/wv/L4.wav started"}));
    EXPECT_EQ(game().wrongKeyCount(), 3);
}

TEST_F(NumbersGame, HelpShowsItsCaptionUntilADigitIsAccepted) {
    a.key("frmABCnum", '*');
    EXPECT_TRUE(game().shown("Help"));
    EXPECT_EQ(game().caption("Help"), "Type in any number");
    EXPECT_EQ(a.sounds().back().fields.mid(1, 3).join(' '),
              "playIfFree c:/twdemo/wv/Helpnum1.wav started");
    a.key("frmABCnum", '5');  // refused: the prompt still plays
    EXPECT_TRUE(game().shown("Help"));
    a.run(2);
    a.key("frmABCnum", '5');
    EXPECT_FALSE(game().shown("Help"));
    // The shown digit and the caption start afresh on the next visit; the count goes on.
    a.key("frmABCnum", kEsc);
    a.key("frmABC", 'n');
    EXPECT_EQ(game().caption("Label2"), "");
    EXPECT_FALSE(game().shown("Help"));
    EXPECT_EQ(game().wrongKeyCount(), 4);
}

TEST_F(NumbersGame, EscCutsTheVoiceInMidWordBeforeTheMenuShows) {
    a.writeWav(numberVoice(8, ".WAV"), 3);
    a.key("frmABCnum", '8');
    a.run(0.5);
    a.key("frmABCnum", kEsc);
    const auto s = a.sounds();
    EXPECT_EQ(s.back()[1], "cutSound");
    EXPECT_FALSE(a.sim().audio().busy());
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABC"});
    EXPECT_FALSE(a.screen("frmABCnum").isLoaded());
    // The menu's show comes after the cut.
    const auto shows = a.trace().named("show");
    EXPECT_EQ(shows.back()[1], "frmABC");
    EXPECT_GE(shows.back().time, s.back().time);
}

TEST_F(NumbersGame, AutomaticNumbersAtNormalSpeed) {
    const double t0 = a.now();
    const size_t mark = a.sounds().size();
    a.key("frmABCnum", '/');
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnumA"});
    EXPECT_EQ(autoNumbers().caption("Label3"), "0");
    a.run(20.5);
    const auto s = a.sounds();
    ASSERT_EQ(s.size() - mark, 10u);
    for (int d = 0; d <= 9; ++d) {
        const auto& e = s[mark + size_t(d)];
        EXPECT_EQ(e[1], "playNow");
        EXPECT_EQ(e[2], numberVoice(d));
        EXPECT_NEAR(e.time - t0, 1 + 2 * d, 1e-6) << d;
    }
    EXPECT_EQ(autoNumbers().caption("Label2"), "9");
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnumA"});
    a.run(0.5);  // tick 21, 21 s after the show
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
    EXPECT_FALSE(autoNumbers().isLoaded());
    EXPECT_EQ(game().caption("Label2"), "");
}

TEST_F(NumbersGame, AutomaticNumbersAtSlow3AndTheSpeedKeptForTheNextVisit) {
    a.click("frmABCnum", "Label4");
    a.click("frmABCnumA", "speedslow3");
    EXPECT_TRUE(autoNumbers().shown("speedslow3on"));
    EXPECT_FALSE(autoNumbers().shown("speedslow3"));
    a.key("frmABCnumA", kEsc);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});

    const double t0 = a.now();
    const size_t mark = a.sounds().size();
    a.key("frmABCnum", '/');
    // Nothing is lit until the first tick; then the kept speed is, during its pause. (The
    // pause is longer than the interval, so the ticks follow one another without a gap:
    // look at the screen from inside the first one.)
    for (const char* l : {"speednormal", "speedslow1", "speedslow2", "speedslow3"})
        EXPECT_TRUE(autoNumbers().shown(l)) << l;
    EXPECT_FALSE(autoNumbers().shown("speedslow3on"));
    bool lit = false, choiceHidden = false;
    a.sim().at(t0 + 2, [&] {
        lit = autoNumbers().shown("speedslow3on");
        choiceHidden = !autoNumbers().shown("speedslow3");
    });
    a.run(60);
    EXPECT_TRUE(lit);
    EXPECT_TRUE(choiceHidden);
    const auto s = a.sounds();
    ASSERT_EQ(s.size() - mark, 10u);
    // The first tick waits 2 s; then the pause paces the ticks, two to a digit.
    for (int d = 0; d <= 9; ++d) EXPECT_NEAR(s[mark + size_t(d)].time - t0, 3 + 4 * d, 1e-6) << d;
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
    EXPECT_NEAR(a.trace().named("show").back().time - t0, 43, 1e-6);
}

TEST_F(NumbersGame, AutomaticNumbersLeaveOnlyByEscOrExitForTheGame) {
    a.key("frmABCnum", '/');
    a.run(1.5);
    for (int ch : {int('5'), int('/'), int('-'), int('*'), int('+'), 13}) a.key("frmABCnumA", ch);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnumA"});
    EXPECT_EQ(autoNumbers().caption("Label2"), "0");
    a.key("frmABCnumA", kEsc);
    EXPECT_EQ(a.sounds().back()[1], "cutSound");
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
    a.key("frmABCnum", kEsc);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABC"});

    a.key("frmABC", 'n');
    a.key("frmABCnum", '/');
    a.click("frmABCnumA", "Label1");
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
}

TEST_F(NumbersGame, AutomaticNumbersFallBackToTheGameOnARunTimeError) {
    a.key("frmABCnum", '/');
    a.run(3.5);
    autoNumbers().setCaption("Label3", "x");  // a counter that is no number
    a.run(1);
    EXPECT_EQ(a.shownScreens(), QStringList{"frmABCnum"});
    EXPECT_TRUE(a.sim().messages.isEmpty());
}

}  // namespace
}  // namespace bs::test
