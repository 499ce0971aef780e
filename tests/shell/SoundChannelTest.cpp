// The one sound channel, blocking waits and how input and ticks behave around them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "shell/Conventions.h"
#include "support/SimApp.h"

namespace bs::test {
namespace {

const QString kLong = "c:\\twdemo\\wv\\long.wav";    // 3 s
const QString kShort = "c:\\twdemo\\wv\\short.wav";  // 0.5 s

class SoundChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s.writeWav(kLong, 3.0);
        s.writeWav(kShort, 0.5);
        s.writeWav(SoundChannel::kBlank, 0.1);
    }
    SoundChannel& ch() { return s.app().sound(); }
    // Runs a handler as the program would, through the gate.
    void handler(const std::function<void()>& fn) { s.sim().gate().run(fn); }
    SimApp s;
};

TEST_F(SoundChannelTest, EachModeAgainstAPlayingSound) {
    handler([&] { ASSERT_TRUE(ch().playIfFree(kLong)); });
    const double t0 = s.now();

    // playIfFree and playBlockingIfFree are refused at once.
    handler([&] {
        EXPECT_FALSE(ch().playIfFree(kShort));
        ch().playBlockingIfFree(kShort);
    });
    EXPECT_EQ(s.now(), t0);
    EXPECT_TRUE(ch().busy());

    // playWhenFree waits for the end of the playing sound, then starts.
    handler([&] { ch().playWhenFree(kShort); });
    EXPECT_DOUBLE_EQ(s.now(), t0 + 3.0);
    EXPECT_TRUE(ch().busy());

    // playNow cuts it off at once.
    handler([&] { ch().playNow(kLong); });
    EXPECT_DOUBLE_EQ(s.now(), t0 + 3.0);
    EXPECT_DOUBLE_EQ(s.sim().audio().remaining(), 3.0);

    // cutSound replaces it with the silent recording and returns when that has ended.
    handler([&] { ch().cutSound(); });
    EXPECT_NEAR(s.now(), t0 + 3.1, 1e-9);
    EXPECT_FALSE(ch().busy());

    // On a free channel playBlockingIfFree plays to the end before returning.
    handler([&] { ch().playBlockingIfFree(kShort); });
    EXPECT_NEAR(s.now(), t0 + 3.6, 1e-9);

    QStringList lines;
    for (const auto& e : s.sounds()) lines << e[1] + " " + e[3];
    EXPECT_EQ(lines,
              (QStringList{"playIfFree started", "playIfFree refused", "playBlockingIfFree refused",
                           "playWhenFree started", "playNow started", "cutSound played",
                           "playBlockingIfFree played"}));
}

TEST_F(SoundChannelTest, AMissingRecordingCountsAsStartedAndPlaysTheChime) {
    s.testRecording("c:\\twdemo\\wv\\nothere.wav");  // named by this test, not the program
    handler([&] { EXPECT_TRUE(ch().playIfFree("c:\\twdemo\\wv\\nothere.wav")); });
    EXPECT_TRUE(ch().busy());
    const auto ev = s.sounds().back();
    EXPECT_EQ(ev[3], "started");
    EXPECT_EQ(ev[4], "missing");
}

// A pipe in a recording's place would hold the program at a blocking open: it counts as a
// missing recording, at once.
TEST_F(SoundChannelTest, APipeInARecordingsPlaceIsMissingNeverAWait) {
    ASSERT_TRUE(QFile::remove(s.host(kShort)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(s.host(kShort)).constData(), 0644), 0);
    const double t0 = s.now();
    handler([&] { ch().playBlockingIfFree(kShort); });
    EXPECT_EQ(s.sounds().back().fields.size(), 5u);  // "missing"
    EXPECT_NEAR(s.now() - t0, kChimeSeconds, 1e-9);
}

TEST_F(SoundChannelTest, RecordingsAreFoundWhateverTheCaseOfTheirNames) {
    s.writeWav("c:\\twdemo\\wv\\fz.wav", 0.7);
    handler([&] { ch().playNow("c:/TWDEMO/WV/FZ.WAV"); });
    EXPECT_TRUE(s.sounds().back().fields.size() == 4);  // not missing
    EXPECT_NEAR(s.sim().audio().remaining(), 0.7, 1e-9);
}

TEST_F(SoundChannelTest, PlayWhenFreeGivesUpAfterItsLimit) {
    // No recording plays as long as the limit: a long one started again before each try
    // keeps the channel busy past it.
    const QString longest = "c:\\twdemo\\wv\\longest.wav";
    s.writeWav(longest, kMaxRecordingSeconds);
    handler([&] { ch().playNow(longest); });
    const double t0 = s.now();
    handler([&] { ch().playWhenFree(kShort, [&] { ch().playNow(longest); }); });
    EXPECT_NEAR(s.now() - t0, SoundChannel::kGiveUpSeconds, 1e-6);
    EXPECT_EQ(s.sounds().back()[3], "refused");
}

// ---- waits, input and ticks --------------------------------------------------------------

TEST_F(SoundChannelTest, KeysDuringAWaitAreHandledAfterItInTheirOrder) {
    s.start();
    // A handler of the main menu plays a recording to its end (3 s); keys come meanwhile.
    const double t0 = s.now();
    s.sim().at(t0, [&] {
        s.sim().gate().input(s.screen("frmMain").window(), [&] { ch().playBlockingIfFree(kLong); });
    });
    s.keyAt(t0 + 1.0, "frmMain", 'x');
    s.keyAt(t0 + 2.0, "frmMain", 'a');
    s.run(0.1);
    EXPECT_DOUBLE_EQ(s.now(), t0 + 3.0);
    const auto keys = s.trace().named("key");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0][2], "120");
    EXPECT_EQ(keys[1][2], "97");
    EXPECT_DOUBLE_EQ(keys[0].time, t0 + 3.0);
    EXPECT_DOUBLE_EQ(keys[1].time, t0 + 3.0);
    EXPECT_TRUE(s.screen("frmABC").isShown());
}

TEST_F(SoundChannelTest, KeysHeldWhileTheirScreenLeavesReachTheScreenThatHasTheFocus) {
    s.start();
    s.writeWav("c:\\twdemo\\gf\\award.wav", 1.0);
    s.key("frmMain", 'a');
    s.screen("frmABC").hide();
    s.screen("frmAward").show();
    const double t0 = s.now();
    s.keyAt(t0 + 2.0, "frmAward", 'e');
    s.run(0.5);  // the award tick: 6 s wait, then back to the ABC menu
    EXPECT_DOUBLE_EQ(s.now(), t0 + 6.5);
    EXPECT_FALSE(s.screen("frmAward").isLoaded());
    // E, pressed on the award screen, is handled by the ABC 123 menu: its Exit.
    const auto keys = s.trace().named("key");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].fields, (QStringList{"key", "frmABC", "101"}));
    EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
}

TEST(Waits, ABusyWaitAcrossMidnightEndsOnTime) {
    // 23:59:58 on a clock that never starts again at midnight.
    SimApp s({.startTime = 86398.0});
    s.start();
    s.sim().gate().run([&] { s.app().busyWait(6); });
    EXPECT_DOUBLE_EQ(s.now(), 86404.0);
    EXPECT_EQ(s.trace().named("wait").size(), 1u);
}

TEST(Waits, TicksThatFallDueDuringAPauseDoNotPileUp) {
    // A 500 ms timer whose every tick pauses 2 s steps 2 s apart, not 2.5 s, and not in bursts.
    SimApp s;
    s.start();
    std::vector<double> ticks;
    auto timer = s.sim().makeTimer(s.screen("frmMain").window(), [&] {
        ticks.push_back(s.now());
        s.sim().blockFor(2.0);
    });
    timer->setInterval(500);
    timer->setEnabled(true);
    s.run(9.0);
    ASSERT_GE(ticks.size(), 4u);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 2.0, 1e-9);
}

TEST(Waits, SpeedPauseWaitsTheChosenTimeAndNothingAtNormal) {
    SimApp s;
    s.start();
    double waitUntil = 0;
    for (int mode = 0; mode < 4; ++mode) {
        const double t0 = s.now();
        s.sim().gate().run([&] { speed::pause(s.app(), mode, kShortPauses, waitUntil); });
        const double want[] = {0, 0.5, 1, 2};
        EXPECT_DOUBLE_EQ(s.now() - t0, want[mode]);
    }
}

}  // namespace
}  // namespace bs::test
