// Word reading, automatic and manual: each cue at its tick, the sentence growing word by
// word, the page turns, the pauses and the ways out.
#include <gtest/gtest.h>

#include "reader/ReaderFixture.h"

namespace bs::test {
namespace {

constexpr double kEps = 0.0005;
// The two screens' timer periods in seconds; cue tick n falls at t0 + n * tick, so page 1's fourth
// automatic cue at tick 64 is heard 64 * 0.055 = 3.52 s after opening.
constexpr double kAutoTick = 0.055, kManualTick = 0.046;
const QString kAuto = readerScreen::kWordAuto;
const QString kManual = readerScreen::kWordManual;

// Path of the recording for a cue counted from 0 on the given page.
QString wordOf(int page, int cue) {
    return storyRecordingPath(storyPage(page).cues[size_t(cue)].stem);
}

class WordReading : public ReaderFixture {
  protected:
    using ReaderFixture::ReaderFixture;
    // Reads on until the manual screen waits for Enter at the end of the page.
    void readToPageEnd(int page) {
        // Steps in manual ticks until kTurn holds the page number, meaning the screen waits for
        // Enter; the 400-step bound (about 18.4 s) turns a stalled page into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 400 && state(kManual, readingCtl::kTurn) != page; ++i) a.run(0.046);
        ASSERT_EQ(state(kManual, readingCtl::kTurn), page);
    }
};

TEST_F(WordReading, AutomaticShowsAndSpeaksPage1WordByWordThenTurnsThePage) {
    installStory();
    const size_t mark = a.soundMark();
    const double t0 = open('W', 'A');
    const std::vector<int> ticks{1, 21, 41, 64, 84};
    for (size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(i);
        // Half a millisecond before each tick the text still shows the previous prefix, or a
        // single blank before the first cue.
        runTo(t0 + ticks[i] * kAutoTick - kEps);
        EXPECT_EQ(text(kAuto), i == 0 ? " " : cuePrefix(1, int(i) - 1, Edition::E1280));
        // Just after the tick the prefix includes the new word, and its recording was requested
        // within two tolerances of the tick.
        runTo(t0 + ticks[i] * kAutoTick + kEps);
        EXPECT_EQ(text(kAuto), cuePrefix(1, int(i), Edition::E1280));
        EXPECT_NEAR(heardAt(mark, wordOf(1, int(i))), t0 + ticks[i] * kAutoTick, 2 * kEps);
    }
    EXPECT_EQ(a.heardSince(mark).size(), 5u);  // one request a word, each started
    EXPECT_EQ(text(kAuto), pageSentence(1, Edition::E1280, ReadingMode::Word));

    // After the end tick (104) the page turner turns to page 2 within one of its ticks (the
    // two timers tick together): an empty text until page 2's first cue, one tick later.
    runTo(t0 + 104 * kAutoTick + kEps);
    // Polls in fifth-of-a-tick steps until the slide counter leaves 0, giving up at tick 106.
    while (state(kAuto, readingCtl::kSlide) == 0 && a.now() < t0 + 106 * kAutoTick)
        a.run(kAutoTick / 5);
    const double turned = a.now();
    // The turn must come by tick 105 plus one polling step.
    EXPECT_LE(turned, t0 + 105 * kAutoTick + kAutoTick / 5 + kEps);
    EXPECT_EQ(state(kAuto, readingCtl::kSlide), 1);
    EXPECT_EQ(state(kAuto, readingCtl::kTurn), kTurnParked);
    EXPECT_EQ(text(kAuto), "");
    a.run(2 * kAutoTick);
    EXPECT_EQ(text(kAuto), cuePrefix(2, 0, Edition::E1280));
    const double first2 = heardAt(mark, wordOf(2, 0));
    EXPECT_GT(first2, t0 + 105 * kAutoTick - kEps);
    EXPECT_LE(first2, turned + kAutoTick + kEps);
}

TEST_F(WordReading, AutomaticReadsToTheEndAndReturnsToTheMenu) {
    installStory({}, 2.0, 0.3);
    const size_t mark = a.soundMark();
    open('W', 'A');
    int ticks = 0;
    for (int p = 1; p <= kStoryPages; ++p)
        ticks += wordSchedule(p, WordScreen::Auto, Edition::E1280).end + 1;
    // One extra second of slack past the last page's turn.
    a.run(ticks * kAutoTick + 1);
    EXPECT_EQ(shown(), QStringList{readerScreen::kMenu});
    // Every cue was requested once; every word had ended before the next.
    EXPECT_EQ(a.heardSince(mark).size(), 131u);
    for (const Heard& h : a.heardSince(mark))
        EXPECT_EQ(h.result, "started") << h.path.toStdString();
}

TEST_F(WordReading, AutomaticWithoutPage1ReturnsToTheMenuAndAMissingLaterPageShowsTheNotice) {
    {
        ReaderSim r;
        // With page 1 missing, the screen returns to the menu within the first tick and no sound
        // is requested.
        r.installStory({1});
        const double t0 = r.open('W', 'A');
        r.runTo(t0 + kAutoTick + kEps);
        EXPECT_EQ(r.shown(), QStringList{readerScreen::kMenu});
        EXPECT_TRUE(r.a.sounds().empty());
    }
    ReaderSim r;
    r.installStory({3});
    const size_t mark = r.a.soundMark();
    const double t0 = r.open('W', 'A');
    // Page 2 ends 111 ticks after the turn, which follows page 1's end within a tick.
    const int end2 = 104 + 111;
    r.runTo(t0 + (end2 - 0.5) * kAutoTick);
    EXPECT_EQ(r.shown(), QStringList{kAuto});
    r.runTo(t0 + (end2 + 2) * kAutoTick);
    EXPECT_EQ(r.shown(), QStringList{readerScreen::kMore});
    // Page 3's first word is never requested, since the notice appears in its place.
    EXPECT_EQ(r.requests(mark, wordOf(3, 0)), 0);
    // The page turner left with the screen: nothing more happens on the notice.
    const size_t left = r.a.soundMark();
    r.a.run(10);
    EXPECT_EQ(r.a.soundMark(), left);
    EXPECT_EQ(r.shown(), QStringList{readerScreen::kMore});
}

TEST_F(WordReading, EscCutsTheWordWhileEscToExitLetsItFinishAndNothingTicksOn) {
    // true presses Esc (27), false clicks the quit control; either way the first word is already
    // playing.
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key);
        ReaderSim r;
        r.installStory({}, 2.0, 0.8);
        const double t0 = r.open('W', 'A');
        r.runTo(t0 + 2 * kAutoTick);  // the first word plays
        const size_t mark = r.a.soundMark();
        if (key)
            r.a.key(kAuto, 27);
        else
            r.a.click(kAuto, readingCtl::kQuit);
        EXPECT_EQ(r.shown(), QStringList{readerScreen::kMenu});
        // Esc leaves one record since the mark, the cut word, and the audio goes idle; the quit
        // click leaves none and the word keeps playing.
        EXPECT_EQ(r.a.heardSince(mark).size(), key ? 1u : 0u);
        EXPECT_EQ(r.a.sim().audio().busy(), !key);
        // Thirty idle seconds add no requests, which shows both timers stopped with the screen.
        r.a.run(30);  // both timers went with the screen
        EXPECT_EQ(r.a.heardSince(mark).size(), key ? 1u : 0u);
        EXPECT_EQ(r.shown(), QStringList{readerScreen::kMenu});
    }
}

// ---- manual --------------------------------------------------------------------------------

TEST_F(WordReading, ManualWaitsForEnterAtEachPageEndOnly) {
    installStory({}, 2.0, 0.5);
    const size_t mark = a.soundMark();
    const double t0 = open('W', 'M');
    Screen& s = a.screen(kManual);
    EXPECT_TRUE(s.shown(readingCtl::kEnterCover));
    runTo(t0 + 30 * kManualTick);
    // Enter by key or click while the page is still being read leaves the slide at 0 and the
    // turner parked.
    a.key(kManual, 13);  // a page being read: nothing
    a.click(kManual, readingCtl::kEnter);
    EXPECT_EQ(state(kManual, readingCtl::kSlide), 0);
    EXPECT_EQ(state(kManual, readingCtl::kTurn), kTurnParked);

    readToPageEnd(1);
    EXPECT_FALSE(s.shown(readingCtl::kEnterCover));  // Enter to Continue uncovered
    EXPECT_FALSE(s.timer(readingCtl::kTimer).enabled());
    // Five seconds pass with the timer disabled: kTurn stays 1 and only page 1's five words were
    // heard.
    a.run(5);  // it waits
    EXPECT_EQ(state(kManual, readingCtl::kTurn), 1);
    EXPECT_EQ(a.heardSince(mark).size(), 5u);

    a.key(kManual, 13);
    EXPECT_EQ(state(kManual, readingCtl::kSlide), 1);
    EXPECT_EQ(state(kManual, readingCtl::kTurn), kTurnParked);
    EXPECT_EQ(text(kManual), "");
    // One tick after Enter, page 2's first cue shows and the Enter cover is back.
    a.run(kManualTick + kEps);
    EXPECT_TRUE(s.shown(readingCtl::kEnterCover));
    EXPECT_EQ(text(kManual), cuePrefix(2, 0, Edition::E1280));

    // On to the end: page 20 returns to the menu without Enter.
    for (int p = 2; p < kStoryPages; ++p) {
        readToPageEnd(p);
        a.click(kManual, readingCtl::kEnter);
    }
    // Page 20 needs no Enter; 171 ticks plus 0.1 s covers its schedule before the menu must be
    // back.
    a.run(171 * kManualTick + 0.1);
    EXPECT_EQ(shown(), QStringList{readerScreen::kMenu});
}

TEST_F(WordReading, ManualHoldsTheStorysSecondWordHalfASecondInTheLargerEditions) {
    for (const Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
        SCOPED_TRACE(int(e));
        ReaderSim r(e);
        r.installStory();
        const size_t mark = r.a.soundMark();
        const double t0 = r.open('W', 'M');
        r.a.run(3);
        // The hold applies only to 1280 and 1024: the second word comes at 21 * 0.046 + 0.5 =
        // 1.466 s there, and at 0.966 s in 800x600.
        const double extra = e == Edition::E800 ? 0 : 0.5;
        EXPECT_NEAR(r.heardAt(mark, wordOf(1, 0)), t0 + kManualTick, kEps);
        EXPECT_NEAR(r.heardAt(mark, wordOf(1, 1)), t0 + 21 * kManualTick + extra, kEps);
        // The next words come at their ticks, the pause not caught up.
        const double third = r.heardAt(mark, wordOf(1, 2)) - r.heardAt(mark, wordOf(1, 1));
        // The gap after the held word stays about 20 ticks (0.92 s), so the pause only delays and
        // is not made up.
        EXPECT_NEAR(third, 20 * kManualTick, 2 * kManualTick);
    }
}

// The 800x600 manual screen reads pages 6, 7 and 9 on the automatic times.
TEST_F(WordReading, ManualPage9EndsEarlierIn800x600) {
    for (const Edition e : {Edition::E1280, Edition::E800}) {
        SCOPED_TRACE(int(e));
        ReaderSim r(e);
        r.installStory({}, 2.0, 0.3);
        r.open('W', 'M');
        for (int p = 1; p < 9; ++p) {
            // The same wait as readToPageEnd, written out because it drives r rather than the
            // fixture.
            for (int i = 0; i < 400 && r.state(kManual, readingCtl::kTurn) != p; ++i)
                r.a.run(0.046);
            ASSERT_EQ(r.state(kManual, readingCtl::kTurn), p);
            r.a.key(kManual, 13);
        }
        const double turn = r.a.now();
        const size_t mark = r.a.soundMark();
        r.a.run(10);
        // The 800x600 times match the automatic schedule; the others keep the manual one's 30-tick
        // gap before the second word.
        const std::vector<int> ticks = e == Edition::E800
                                           ? std::vector<int>{1, 21, 41, 61, 81, 101}
                                           : std::vector<int>{1, 31, 51, 71, 91, 111};
        for (size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(r.heardAt(mark, wordOf(9, int(i))), turn + ticks[i] * kManualTick,
                        kManualTick + kEps);
        EXPECT_EQ(r.state(kManual, readingCtl::kTurn), 9);
    }
}

TEST_F(WordReading, ManualAtSlow2PausesASecondBeforeEachWordAndTwiceBeforeTheFirst) {
    installStory();
    const size_t mark = a.soundMark();
    const double t0 = open('W', 'M');
    a.click(kManual, "speedslow2");
    EXPECT_EQ(speedModeOf(kManual), 2);
    EXPECT_TRUE(a.screen(kManual).shown("speedslow2on"));
    a.run(6);
    // At slow 2 the first word waits two extra seconds, 0.046 + 2.0 after opening, and each later
    // gap grows by one second.
    EXPECT_NEAR(heardAt(mark, wordOf(1, 0)), t0 + kManualTick + 2.0, kEps);
    const double second = heardAt(mark, wordOf(1, 1)) - heardAt(mark, wordOf(1, 0));
    EXPECT_NEAR(second, 20 * kManualTick + 1.0, 2 * kManualTick);

    // The speed stays for the next visit, while the selector starts from its design.
    a.key(kManual, 27);
    a.key(readerScreen::kMenu, 'W');
    a.key(readerScreen::kMenu, 'M');
    EXPECT_EQ(speedModeOf(kManual), 2);
    EXPECT_TRUE(a.screen(kManual).shown("speedslow2"));
}

TEST_F(WordReading, ManualWithoutPage1ReadsItsLaterWordsWithoutAPicture) {
    installStory({1});
    const size_t mark = a.soundMark();
    const double t0 = open('W', 'M');
    a.run(3);
    EXPECT_EQ(shown(), QStringList{kManual});
    EXPECT_EQ(requests(mark, wordOf(1, 0)), 0);
    // Page 1's first cue is never requested, yet its second still comes at tick 21 plus the
    // half-second hold.
    EXPECT_NEAR(heardAt(mark, wordOf(1, 1)), t0 + 21 * kManualTick + 0.5, kEps);
    EXPECT_TRUE(a.screen(kManual).picture(pageViewCtl::kPicture).isEmpty());
}

TEST_F(WordReading, SmallerEditionsLightNormalAtEveryShowing) {
    for (const Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
        ReaderSim r(e);
        r.a.start();
        r.a.key(readerScreen::kMenu, 'W');
        r.a.key(readerScreen::kMenu, 'A');
        Screen& s = r.a.screen(kAuto);
        // Only the 1280 edition starts with the normal speed unlit; the smaller ones show it lit
        // each time the screen opens.
        EXPECT_EQ(s.shown("speednormalon"), e != Edition::E1280);
        EXPECT_EQ(s.shown("speednormal"), e == Edition::E1280);
        EXPECT_TRUE(s.shown("speedslow1"));
    }
}

}  // namespace
}  // namespace bs::test

namespace bs::test {
namespace {

TEST(WordManualWindow, IsSlightlySmallerInTheSmallerEditionsAndHasNoMinimiseBox) {
    // Expected client sizes of the manual window for each edition.
    const std::pair<Edition, QSize> rows[] = {{Edition::E1280, QSize(1274, 992)},
                                              {Edition::E1024, QSize(1016, 734)},
                                              {Edition::E800, QSize(792, 566)}};
    for (const auto& [e, size] : rows) {
        ReaderSim r(e);
        r.a.start();
        r.a.key(readerScreen::kMenu, 'W');
        r.a.key(readerScreen::kMenu, 'M');
        const QWidget* w = r.a.screen(kManual).window();
        EXPECT_EQ(w->size(), size);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        // The menu is unloaded while the manual screen is open.
        EXPECT_EQ(r.a.screen(readerScreen::kMenu).isLoaded(), false);
    }
}

}  // namespace
}  // namespace bs::test
