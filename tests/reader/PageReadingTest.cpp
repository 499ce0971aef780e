// Page reading, automatic and manual, tick by tick in virtual time.
#include <gtest/gtest.h>

#include "reader/ReaderFixture.h"

namespace bs::test {
namespace {

// Drives the page-reading screens through the reader's menu on the simulated platform. It checks
// what sentence, picture, screen and sound request follows, at virtual times just before and just
// after each scheduled tick. kTick is the schedule's step in seconds, so tick n falls at t0 + n *
// kTick; for instance tick 11 falls at t0 + 5.5. kEps is the margin on either side of a tick,
// small enough that no other tick falls between the two probes. Automatic screens run to the menu
// or the notice on their own; manual ones turn a page only on Enter or its hot area, and only once
// the narration has ended.
constexpr double kTick = 0.5, kEps = 0.001;
const QString kAuto = readerScreen::kPageAuto;
const QString kManual = readerScreen::kPageManual;

class PageReading : public ReaderFixture {
  protected:
    // The sentence the reader shows for a page in the fixture's edition in page mode, compared
    // with the screen's text caption.
    QString sentence(int page) { return pageSentence(page, a.app().edition(), ReadingMode::Page); }
};

// ---- automatic -----------------------------------------------------------------------------

TEST_F(PageReading, AutomaticReadsTheStoryOnItsScheduleAndReturnsToTheMenu) {
    installStory();
    const size_t mark = a.soundMark();
    const double t0 = open('P', 'A');
    runTo(t0 + kTick - kEps);
    // Just before tick 1 the text holds a single space: nothing of page 1 is shown yet.
    EXPECT_EQ(text(kAuto), " ");
    runTo(t0 + kTick + kEps);  // tick 1: page 1
    EXPECT_EQ(text(kAuto), sentence(1));
    EXPECT_FALSE(a.screen(kAuto).picture(pageViewCtl::kPicture).isEmpty());
    runTo(t0 + 11 * kTick - kEps);
    EXPECT_EQ(text(kAuto), sentence(1));
    runTo(t0 + 11 * kTick + kEps);  // tick 11: page 2
    EXPECT_EQ(text(kAuto), sentence(2));

    // Page 20 stays until just before tick 247; at that tick the menu is the only screen shown and
    // the automatic screen is unloaded.
    runTo(t0 + 247 * kTick - kEps);
    EXPECT_EQ(text(kAuto), sentence(20));
    runTo(t0 + 247 * kTick + kEps);
    EXPECT_EQ(shown(), QStringList{readerScreen::kMenu});
    EXPECT_FALSE(a.screen(kAuto).isLoaded());

    // Every narration at its tick; page 16's with its picture, once more refused a tick later.
    for (int p = 1; p <= kStoryPages; ++p) {
        SCOPED_TRACE(p);
        const PageSlot& s = pageSchedule()[size_t(p - 1)];
        // Page kEarlyNarrationPage's narration starts with its picture at its show tick instead of
        // its narration tick, and is requested twice in all: the second request, checked below at
        // tick 186, comes back refused.
        const int tick = p == kEarlyNarrationPage ? s.show : s.narration;
        EXPECT_NEAR(heardAt(mark, storyNarrationPath(p)), t0 + tick * kTick, kEps);
        EXPECT_EQ(requests(mark, storyNarrationPath(p)), p == kEarlyNarrationPage ? 2 : 1);
    }
    EXPECT_NEAR(heardAt(mark, storyNarrationPath(16), "refused"), t0 + 186 * kTick, kEps);
    // The silent recording ends it, without cutting anything.
    const auto heard = a.heardSince(mark);
    // The request at tick 247 is the last one of the reading and the only request of kBlank, the
    // 0.05-second file installStory writes.
    EXPECT_EQ(heard.back().mode, "playIfFree");
    EXPECT_EQ(heard.back().path, SoundChannel::kBlank);
    EXPECT_NEAR(heard.back().time, t0 + 247 * kTick, kEps);
    EXPECT_EQ(requests(mark, SoundChannel::kBlank), 1);

    // Nothing ticks on after the screen has gone.
    const size_t after = a.soundMark();
    // Thirty more seconds with the sound mark unchanged shows that no timer of the unloaded screen
    // still fires.
    a.run(30);
    EXPECT_EQ(a.soundMark(), after);
}

TEST_F(PageReading, AutomaticAtSlow3StandsStillThreeSecondsAfterEachNarration) {
    // Every narration is one second long here.
    installStory({}, 1.0);
    const size_t mark = a.soundMark();
    const double t0 = open('P', 'A');
    a.click(kAuto, "speedslow3");
    EXPECT_EQ(speedModeOf(kAuto), 3);
    a.run(20);
    // At Normal page 2's narration comes at tick 12, page 3's at tick 26; each pause of
    // three seconds holds the schedule back (ticks falling due meanwhile are not caught up).
    const double late2 = heardAt(mark, storyNarrationPath(2)) - (t0 + 12 * kTick);
    const double late3 = heardAt(mark, storyNarrationPath(3)) - (t0 + 26 * kTick);
    EXPECT_GE(late2, 2.5 - kEps);
    EXPECT_LE(late2, 3.0 + kEps);
    EXPECT_GE(late3, 5.0 - kEps);
    EXPECT_LE(late3, 6.0 + kEps);
}

TEST_F(PageReading, AutomaticWithPage5MissingEndsOnTheNoticeAtItsTestTick) {
    installStory({5});
    const size_t mark = a.soundMark();
    const double t0 = open('P', 'A');
    // With page 5's picture absent, its show tick changes nothing. The notice comes one tick
    // later, at 47, with page 4's narration heard once and page 5's never requested.
    runTo(t0 + 46 * kTick + kEps);  // page 5's show tick: nothing to show
    EXPECT_EQ(text(kAuto), sentence(4));
    EXPECT_EQ(shown(), QStringList{kAuto});
    runTo(t0 + 47 * kTick + kEps);
    EXPECT_EQ(shown(), QStringList{readerScreen::kMore});
    EXPECT_EQ(requests(mark, storyNarrationPath(5)), 0);
    EXPECT_EQ(requests(mark, storyNarrationPath(4)), 1);
}

TEST_F(PageReading, EscReturnsToTheMenuWhileEscToExitTellsOfTheMissingLastPage) {
    // Esc (27) and a click on the quit area each run in a fresh ReaderSim, so the two cases share
    // no state.
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key);
        ReaderSim r;
        r.installStory({20});
        const size_t mark = r.a.soundMark();
        const double t0 = r.open('P', 'A');
        r.runTo(t0 + 3);  // page 1's narration plays
        if (key)
            r.a.key(kAuto, 27);
        else
            r.a.click(kAuto, readingCtl::kQuit);
        // With page 20 missing, Esc still goes to the menu while the quit area opens the
        // more-pages notice; either way the last sound request cuts page 1's narration.
        EXPECT_EQ(r.shown(), QStringList{key ? readerScreen::kMenu : readerScreen::kMore});
        EXPECT_EQ(r.a.heardSince(mark).back().mode, "cutSound");
    }
}

TEST_F(PageReading, AutomaticGoesOnWithoutItsNarrations) {
    installStory();
    // Every narration file is deleted, yet the schedule holds: page 2 still comes at tick 11 and
    // the menu at tick 247.
    for (int p = 1; p <= kStoryPages; ++p) QFile::remove(a.host(storyNarrationPath(p)));
    const double t0 = open('P', 'A');
    runTo(t0 + 11 * kTick + kEps);
    EXPECT_EQ(text(kAuto), sentence(2));
    runTo(t0 + 247 * kTick + kEps);
    EXPECT_EQ(shown(), QStringList{readerScreen::kMenu});
}

TEST_F(PageReading, APictureThatCannotBeReadLeavesTheFrameEmptyAndTheReadingGoesOn) {
    installStory();
    // Page 1's picture file holds bytes that are no image: its sentence still shows with an empty
    // frame, page 2's picture fills the frame again, and no message is raised.
    a.writeFile(storyPicturePath(1), "not a picture");
    const double t0 = open('P', 'A');
    runTo(t0 + kTick + kEps);
    EXPECT_EQ(text(kAuto), sentence(1));
    EXPECT_TRUE(a.screen(kAuto).picture(pageViewCtl::kPicture).isEmpty());
    runTo(t0 + 11 * kTick + kEps);
    EXPECT_EQ(text(kAuto), sentence(2));
    EXPECT_FALSE(a.screen(kAuto).picture(pageViewCtl::kPicture).isEmpty());
    EXPECT_TRUE(a.sim().messages.isEmpty());
}

// ---- manual --------------------------------------------------------------------------------

TEST_F(PageReading, ManualTurnsAPageOnlyWhenTheNarrationHasEnded) {
    // Two-second narrations, so the first Enter below comes while page 1 still speaks.
    installStory({}, 2.0);
    const size_t mark = a.soundMark();
    const double t0 = open('P', 'M');
    runTo(t0 + kTick + kEps);
    EXPECT_EQ(text(kManual), sentence(1));
    // kSlide holds the page the manual screen is on; the screen's timer is off once page 1 shows,
    // so nothing turns a page by itself.
    EXPECT_EQ(state(kManual, readingCtl::kSlide), 1);
    EXPECT_NEAR(heardAt(mark, storyNarrationPath(1)), t0 + kTick, kEps);
    EXPECT_FALSE(a.screen(kManual).timer(readingCtl::kTimer).enabled());

    for (int ch : {int(' '), int('a'), int('P')}) a.key(kManual, ch);  // no effect
    // A refused Enter is still recorded, as a request for page 2's narration with the result
    // refused at that very moment.
    a.key(kManual, 13);  // page 1 still speaks: refused, the page stays
    EXPECT_EQ(state(kManual, readingCtl::kSlide), 1);
    EXPECT_EQ(text(kManual), sentence(1));
    EXPECT_EQ(heardAt(mark, storyNarrationPath(2), "refused"), a.now());

    // Once page 1's two seconds have passed, Enter shows page 2 and starts its narration at once.
    a.run(2.0);
    a.key(kManual, 13);
    EXPECT_EQ(state(kManual, readingCtl::kSlide), 2);
    EXPECT_EQ(text(kManual), sentence(2));
    EXPECT_EQ(heardAt(mark, storyNarrationPath(2)), a.now());

    // Through to page 19 by clicks on Enter to Continue, then page 20 by Enter.
    for (int p = 3; p <= 19; ++p) {
        a.run(2.1);
        a.click(kManual, readingCtl::kEnter);
        ASSERT_EQ(state(kManual, readingCtl::kSlide), p);
    }
    a.run(2.1);
    a.key(kManual, 13);
    const double shown20 = a.now();
    EXPECT_EQ(text(kManual), sentence(20));
    // Page 20 leaves kSlide at 19 and sets kTick to 63; the menu follows 5.5 seconds, eleven
    // ticks, later.
    EXPECT_EQ(state(kManual, readingCtl::kSlide), 19);  // stays
    EXPECT_EQ(state(kManual, readingCtl::kTick), 63);

    // The menu 5.5 seconds after page 20 showed; its narration is not cut.
    runTo(shown20 + 5.5 - kEps);
    EXPECT_EQ(shown(), QStringList{kManual});
    runTo(shown20 + 5.5 + kEps);
    EXPECT_EQ(shown(), QStringList{readerScreen::kMenu});
    // The way from page 20 to the menu never issues a cutSound request.
    for (const Heard& h : a.heardSince(mark)) EXPECT_NE(h.mode, "cutSound");
}

TEST_F(PageReading, ManualOnPage20RestartsItsCountWhenEnterReplaysIt) {
    // One-second narrations with waits of 1.1 seconds, so each Enter below is accepted.
    installStory({}, 1.0);
    open('P', 'M');
    a.run(kTick + kEps);
    for (int p = 2; p <= 20; ++p) {
        a.run(1.1);
        a.key(kManual, 13);
    }
    EXPECT_EQ(text(kManual), sentence(20));
    // Four seconds is short of the 5.5 that end page 20, so this Enter replays page 20 while it
    // still shows; the menu then comes 5.5 seconds after the replay, not after the first showing.
    a.run(4.0);
    a.key(kManual, 13);  // page 20 again, its count from 63 again
    const double again = a.now();
    EXPECT_EQ(state(kManual, readingCtl::kTick), 63);
    runTo(again + 5.5 - kEps);
    EXPECT_EQ(shown(), QStringList{kManual});
    runTo(again + 5.5 + kEps);
    EXPECT_EQ(shown(), QStringList{readerScreen::kMenu});
}

TEST_F(PageReading, ManualEnterBeforeTheFirstPageDoesNothingOnASecondVisit) {
    installStory({}, 1.0);
    open('P', 'M');
    a.run(kTick + kEps);
    a.run(1.1);
    a.key(kManual, 13);  // page 2: its narration started
    ASSERT_EQ(state(kManual, readingCtl::kSlide), 2);
    a.key(kManual, 27);
    ASSERT_EQ(shown(), QStringList{readerScreen::kMenu});

    // Back on the menu, the kind must be chosen again before the mode.
    a.key(readerScreen::kMenu, 'P');
    a.key(readerScreen::kMenu, 'M');
    a.key(kManual, 13);  // within the first half second, all pages there
    EXPECT_EQ(shown(), QStringList{kManual});
    // Page 1 shows at its first tick as on a first visit: the early Enter neither turned a page
    // nor opened the notice.
    a.run(kTick + kEps);
    EXPECT_EQ(text(kManual), sentence(1));
}

TEST_F(PageReading, ManualEnterWithTheNextPageMissingOpensTheNotice) {
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key);
        ReaderSim r;
        // Page 3's picture is missing; page 2 is reached by Enter after page 1's one-second
        // narration.
        r.installStory({3}, 1.0);
        const size_t mark = r.a.soundMark();
        r.open('P', 'M');
        r.a.run(kTick + kEps);
        r.a.run(1.1);
        r.a.key(kManual, 13);
        ASSERT_EQ(r.state(kManual, readingCtl::kSlide), 2);
        r.a.run(1.1);
        if (key)
            r.a.key(kManual, 13);
        else
            r.a.click(kManual, readingCtl::kEnter);
        // The key and the click both open the notice when the next page is missing.
        EXPECT_EQ(r.shown(), QStringList{readerScreen::kMore});
        // The key cuts the sound first; the click does not.
        EXPECT_EQ(r.a.heardSince(mark).back().mode == "cutSound", key);
    }
}

TEST_F(PageReading, ManualWithOnlyPage20MissingWaitsOnPage19AndEscTellsOfIt) {
    // With only page 20 missing, the Enter on page 19 leaves page 19 shown and the manual screen
    // open; Esc then opens the notice instead of the menu.
    installStory({20}, 1.0);
    open('P', 'M');
    a.run(kTick + kEps);
    for (int p = 2; p <= 19; ++p) {
        a.run(1.1);
        a.key(kManual, 13);
    }
    a.run(1.1);
    a.key(kManual, 13);
    EXPECT_EQ(text(kManual), sentence(19));
    EXPECT_EQ(shown(), QStringList{kManual});
    a.key(kManual, 27);
    EXPECT_EQ(shown(), QStringList{readerScreen::kMore});
}

}  // namespace
}  // namespace bs::test
