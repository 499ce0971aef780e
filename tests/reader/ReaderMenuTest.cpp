// The reader's start, its menu, the more-pages notice and the hand-overs between the two
// programs, on the simulated platform.
#include <gtest/gtest.h>

#include "reader/ReaderFixture.h"
#include "shell/Help.h"

namespace bs::test {
namespace {

using namespace readMenuCtl;
// Runs the reader program through SimApp and checks its menu, its hand-over to and from the
// edition's main program, its close box and the more-pages notice. The menu keeps the chosen kind
// in the kKind caption, which the tests read as "0" for none, "1" for page and "2" for word. It
// enables Auto and Manual only once a kind is chosen, and Esc from a reading screen resets it.
// Parameterised suites cover each way of opening a reading screen and each edition's pair of
// program file names.
const QString kMenu = readerScreen::kMenu;

class ReaderMenu : public ReaderFixture {};

// On start, the start screen is already unloaded, only the menu shows, and endOnUnload is -1.
TEST_F(ReaderMenu, StartsOnTheMenuWithAutoAndManualCovered) {
    a.start();
    EXPECT_EQ(shown(), QStringList{kMenu});
    EXPECT_FALSE(a.screen(readerScreen::kStart).isLoaded());
    Screen& m = a.screen(kMenu);
    EXPECT_EQ(m.window()->windowTitle(), "Brainsprout Story");
    EXPECT_TRUE(m.shown(kCover));
    EXPECT_FALSE(m.label(kAuto).isEnabled());
    EXPECT_FALSE(m.label(kManual).isEnabled());
    EXPECT_EQ(m.caption(kKind), "0");
    EXPECT_EQ(a.app().endOnUnload, -1);
}

TEST_F(ReaderMenu, AutoAndManualDoNothingBeforeAKindIsChosen) {
    a.start();
    // While the kind is "0", mode letters in either case, other keys including Enter (13), and
    // clicks on the covered items all do nothing.
    for (int ch : {int('A'), int('a'), int('M'), int('m'), int('x'), int('1'), 13})
        a.key(kMenu, ch);
    a.click(kMenu, kAuto);
    a.click(kMenu, kManual);
    EXPECT_EQ(shown(), QStringList{kMenu});
    EXPECT_EQ(a.screen(kMenu).caption(kKind), "0");

    // W, then P: the last choice counts; nothing else changes.
    a.key(kMenu, 'W');
    EXPECT_EQ(a.screen(kMenu).caption(kKind), "2");
    EXPECT_FALSE(a.screen(kMenu).shown(kCover));
    EXPECT_TRUE(a.screen(kMenu).label(kAuto).isEnabled());
    // Lower-case letters choose a kind as well.
    a.key(kMenu, 'p');
    EXPECT_EQ(a.screen(kMenu).caption(kKind), "1");
    a.key(kMenu, 'A');
    EXPECT_EQ(shown(), QStringList{readerScreen::kPageAuto});
    // Opening a reading screen unloads the menu.
    EXPECT_FALSE(a.screen(kMenu).isLoaded());
}

// One way of opening a reading screen: by clicks or by keys, the kind and mode letters in either
// case, the screen expected, and whether the turner timer is checked as well.
struct OpenCase {
    const char* name;
    bool byClick;
    char kind, mode;
    QString target;
    bool turner;  // Timer2 runs too
};
// Gives gtest the case's name for its failure output.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderMenuOpens : public ReaderFixture, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ReaderMenuOpens, TheReadingScreenWithItsTimersRunning) {
    const OpenCase& c = GetParam();
    installStory();
    a.start();
    if (c.byClick) {
        a.click(kMenu, c.kind == 'W' ? kWord : kPage);
        a.click(kMenu, c.mode == 'A' ? kAuto : kManual);
    } else {
        a.key(kMenu, c.kind);
        a.key(kMenu, c.mode);
    }
    EXPECT_EQ(shown(), QStringList{c.target});
    Screen& s = a.screen(c.target);
    EXPECT_TRUE(s.timer(readingCtl::kTimer).enabled());
    // A false turner asserts nothing about Timer2.
    if (c.turner) {
        EXPECT_TRUE(s.timer(readingCtl::kTurner).enabled());
    }
    EXPECT_EQ(s.caption(pageViewCtl::kText), " ");
    EXPECT_EQ(s.window()->windowTitle(), "Brainsprout Story");

    // Back on the menu, the kind is to be chosen again.
    a.key(c.target, 27);
    EXPECT_EQ(shown(), QStringList{kMenu});
    EXPECT_TRUE(a.screen(kMenu).shown(kCover));
    EXPECT_FALSE(a.screen(kMenu).label(kAuto).isEnabled());
    EXPECT_EQ(a.screen(kMenu).caption(kKind), "0");
    EXPECT_FALSE(s.isLoaded());
}

// Six cases: all four screens by keys with mixed letter case, and two by clicks; the test names
// come from name.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderMenuOpens,
    ::testing::Values(
        OpenCase{"WordAutoByKeys", false, 'w', 'a', readerScreen::kWordAuto, true},
        OpenCase{"WordManualByKeys", false, 'W', 'M', readerScreen::kWordManual, false},
        OpenCase{"PageAutoByKeys", false, 'P', 'A', readerScreen::kPageAuto, false},
        OpenCase{"PageManualByKeys", false, 'p', 'm', readerScreen::kPageManual, false},
        OpenCase{"WordAutoByClicks", true, 'W', 'A', readerScreen::kWordAuto, true},
        OpenCase{"PageManualByClicks", true, 'P', 'M', readerScreen::kPageManual, false}),
    [](const ::testing::TestParamInfo<OpenCase>& i) { return std::string(i.param.name); });

// ---- hand-back and the ends of the reader -------------------------------------------------

struct EditionCase {
    // The edition's main program file and reader file, as the names are found in the simulated
    // program directory.
    Edition edition;
    const char* mainProgram;
    const char* reader;
};
void PrintTo(const EditionCase& c, std::ostream* os) {
    *os << c.reader;
}
const EditionCase kEditionCases[] = {{Edition::E1280, "brsprout2", "talemill3"},
                                     {Edition::E1024, "brsprout1", "talemill2"},
                                     {Edition::E800, "brsprout", "talemill1"}};

class ReaderHandBack : public ::testing::TestWithParam<EditionCase> {};

TEST_P(ReaderHandBack, ExitStartsTheEditionsMainProgramOnceAndTheReaderEnds) {
    const EditionCase& c = GetParam();
    // Four ways out: E, e, Esc, and for 0 a click on kQuit; each way runs in a fresh SimApp.
    for (const int how : {int('E'), int('e'), 27, 0}) {
        SCOPED_TRACE(how);
        SimApp r(readerOptions(c.edition));
        r.start();
        if (how)
            r.key(kMenu, how);
        else
            r.click(kMenu, kQuit);
        EXPECT_EQ(r.sim().programsStarted,
                  QStringList{r.sim().drive().programDir() + '/' + c.mainProgram});
        EXPECT_TRUE(r.sim().ended());
        // No unload step ran and nothing was cut.
        EXPECT_TRUE(r.trace().named("unload").size() == 1);  // the start screen's own
        EXPECT_TRUE(r.sounds().empty());
    }
}

// The two programs meet only through their program files: the main program's Reading
// starts the edition's reader file, whose Exit starts the main program's file again.
TEST_P(ReaderHandBack, MainProgramsReadingStartsTheReaderAndItsExitTheMainProgram) {
    const EditionCase& c = GetParam();
    // editionInfo must name the same two files as the table.
    EXPECT_EQ(QString(editionInfo(c.edition).readerProgram), c.reader);
    EXPECT_EQ(QString(editionInfo(c.edition).program), c.mainProgram);
    // From frmMain, r opens reading directly, or H and then a click on frmHelp's Label4 does;
    // either way only the reader file starts and the main program ends.
    for (bool fromHelp : {false, true}) {
        SimOptions o;
        o.edition = c.edition;
        SimApp m(o);
        m.start();
        if (fromHelp) {
            m.key("frmMain", 'H');
            m.click("frmHelp", "Label4");
        } else {
            m.key("frmMain", 'r');
        }
        const QString reader = m.sim().drive().programDir() + '/' + c.reader;
        ASSERT_EQ(m.sim().programsStarted, QStringList{reader});
        EXPECT_TRUE(m.sim().ended());
    }
    SimApp r(readerOptions(c.edition));
    r.start();
    // Choosing a kind first does not stop e from exiting.
    r.key(kMenu, 'W');
    r.key(kMenu, 'e');
    EXPECT_EQ(r.sim().programsStarted,
              QStringList{r.sim().drive().programDir() + '/' + c.mainProgram});
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderHandBack, ::testing::ValuesIn(kEditionCases),
                         [](const ::testing::TestParamInfo<EditionCase>& i) {
                             return std::string(i.param.reader);
                         });

TEST_F(ReaderMenu, CloseBoxEndsTheReaderWithoutStartingAnything) {
    // The close box on the menu, on a manual word screen, and on the notice, which page manual
    // reaches with no story once a run passes the first 0.5-second tick.
    for (const QString& where : {kMenu, readerScreen::kWordManual, readerScreen::kMore}) {
        SCOPED_TRACE(where.toStdString());
        SimApp r(readerOptions());
        r.start();
        if (where == readerScreen::kWordManual) {
            r.key(kMenu, 'W');
            r.key(kMenu, 'M');
        }
        if (where == readerScreen::kMore) {  // no story installed: the notice
            r.key(kMenu, 'P');
            r.key(kMenu, 'M');
            r.run(0.6);
        }
        ASSERT_EQ(r.shownScreens(), QStringList{where});
        r.closeBox(where);
        EXPECT_TRUE(r.sim().ended());
        EXPECT_TRUE(r.sim().programsStarted.isEmpty());
    }
}

TEST_F(ReaderMenu, AMainProgramThatCannotStartLeavesTheReaderRunningAndItsCloseBoxWorking) {
    // Marks the E1280 main program file as one the simulator will not start.
    a.sim().unstartable.insert(programFile("brsprout2"));
    a.start();
    a.key(kMenu, 'E');
    EXPECT_FALSE(a.sim().ended());
    // Exactly one message, naming the file; the reader does not end.
    ASSERT_EQ(a.sim().messages.size(), 1);
    EXPECT_TRUE(a.sim().messages.front().contains("brsprout2"));
    EXPECT_EQ(shown(), QStringList{kMenu});
    a.key(kMenu, 'W');  // the menu goes on working
    a.key(kMenu, 'A');
    EXPECT_EQ(shown(), QStringList{readerScreen::kWordAuto});
    a.closeBox(readerScreen::kWordAuto);
    EXPECT_TRUE(a.sim().ended());
}

TEST_F(ReaderMenu, TheMorePagesNoticeAnswersOnlyEnterEscAndItsHotAreas) {
    const QString more = readerScreen::kMore;
    // way picks the way of leaving: 0 Enter, 1 Esc, 2 the Enter hot area, 3 the quit hot area.
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        SimApp r(readerOptions());
        r.start();
        r.key(kMenu, 'P');
        r.key(kMenu, 'M');
        r.run(0.6);  // no page 1: the notice
        ASSERT_EQ(r.shownScreens(), QStringList{more});
        // Keys other than Enter and Esc leave the notice shown.
        for (int ch : {int('a'), int(' '), int('E'), int('1')}) r.key(more, ch);
        EXPECT_EQ(r.shownScreens(), QStringList{more});
        if (way == 0) r.key(more, 13);
        if (way == 1) r.key(more, 27);
        if (way == 2) r.click(more, readingCtl::kEnter);
        if (way == 3) r.click(more, readingCtl::kQuit);
        // Each way returns to the menu with no sound requested and nothing added to the
        // simulator's opened list.
        EXPECT_EQ(r.shownScreens(), QStringList{kMenu});
        EXPECT_TRUE(r.sounds().empty());
        EXPECT_TRUE(r.sim().opened.isEmpty());
    }
}

}  // namespace
}  // namespace bs::test
