// The main menu, the ABC 123 menu, the award screen and how the program ends.
#include <gtest/gtest.h>

#include "support/SimApp.h"

namespace bs::test {
namespace {

TEST(MainMenu, KeysInEitherCaseAndOthersDoNothing) {
    for (int ch : {'a', 'A'}) {
        SimApp s;
        s.start();
        // Both letter cases open the ABC menu, which hides the main menu without unloading it.
        s.key("frmMain", ch);
        EXPECT_TRUE(s.screen("frmABC").isShown());
        EXPECT_FALSE(s.screen("frmMain").isShown());
        EXPECT_TRUE(s.screen("frmMain").isLoaded());  // resident: only hidden
    }
    SimApp s;
    s.start();
    // Letters that are no item of the main menu, Esc among them, leave it shown and the program
    // running.
    for (int ch : {int('x'), 27, int('e'), int('1')}) s.key("frmMain", ch);
    EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
    EXPECT_FALSE(s.sim().ended());
}

TEST(MainMenu, ReadingHandsOverToTheReaderOfItsEdition) {
    struct Case {
        Edition e;
        const char* file;
        const char* program;
    };
    for (const Case c : {Case{Edition::E1280, "C:\\twdemo\\talemill3.exe", "/talemill3"},
                         Case{Edition::E1024, "C:\\twdemo\\talemill2.exe", "/talemill2"},
                         Case{Edition::E800, "C:\\twdemo\\talemill1.EXE", "/talemill1"}}) {
        for (int how = 0; how < 2; ++how) {
            // A fresh app per edition and per way, since the hand-over ends the program.
            SimApp s({.edition = c.e});
            s.start();
            if (how == 0)
                s.key("frmMain", 'r');
            else
                s.click("frmMain", "lblRead");
            const auto spawn = s.trace().named("spawn");
            ASSERT_EQ(spawn.size(), 1u);
            // The drive-form file differs per edition, the E800 one ending in ".EXE"; the host
            // path in the third field ends in the program name.
            EXPECT_EQ(spawn[0][1], c.file);
            EXPECT_TRUE(spawn[0][2].endsWith(c.program));
            EXPECT_TRUE(s.sim().ended());
        }
    }
}

TEST(MainMenu, AMissingReaderIsReportedAndTheMenuStays) {
    SimApp s;
    // The E1280 reader is marked unstartable, so the start fails with one message and no
    // hand-over.
    s.sim().unstartable.insert(s.sim().drive().programPath("C:\\twdemo\\talemill3.exe"));
    s.start();
    s.key("frmMain", 'R');
    EXPECT_EQ(s.sim().messages.size(), 1);
    EXPECT_FALSE(s.sim().ended());
    EXPECT_TRUE(s.screen("frmMain").isShown());
}

TEST(MainMenu, QuitEndsAlsoWhenNoOtherScreenWasEverOpened) {
    SimApp s;
    s.start();
    s.key("frmMain", 'q');
    EXPECT_TRUE(s.sim().ended());
    EXPECT_FALSE(s.screen("frmMain").isShown());
}

TEST(MainMenu, QuitUnloadsTheLoadedScreensInOrder) {
    SimApp s;
    s.start();
    // The help screen and the ABC 123 menu loaded (hidden) beside the main menu; Random
    // Letters loaded too, which Quit does not name.
    s.screen("frmHelp").show();
    s.screen("frmHelp").hide();
    s.key("frmMain", 'a');
    s.key("frmABC", 'r');
    s.screen("frmMain").show();
    // Clearing the trace keeps only Quit's own events.
    s.trace().clear();
    s.click("frmMain", "lblQuit");
    EXPECT_TRUE(s.sim().ended());
    QStringList unloads;
    for (const TraceEvent& e : s.trace().events())
        if (e[0] == "unload") unloads << e[1];
    // No unload by code ends the program early: each loaded screen of the list, in order.
    EXPECT_EQ(unloads, (QStringList{"frmMain", "frmABC", "frmHelp"}));
    EXPECT_EQ(s.trace().events().back()[0], "end");
    // Random Letters stays loaded, since Quit unloads only the screens it names.
    EXPECT_TRUE(s.screen("frmABCrsuc").isLoaded());
}

TEST(AbcMenu, ExitKeysPerEdition) {
    struct Case {
        Edition e;
        int key;
        bool leaves;
    };
    // The exit keys differ: E1280 leaves on 'E', 'e' and Esc but not 'q'; E800 leaves on 'q', 'Q'
    // and Esc but not 'E'.
    for (const Case c : {Case{Edition::E1280, 'E', true}, Case{Edition::E1280, 'e', true},
                         Case{Edition::E1280, 27, true}, Case{Edition::E1280, 'q', false},
                         Case{Edition::E1024, 'e', true}, Case{Edition::E800, 'E', false},
                         Case{Edition::E800, 'q', true}, Case{Edition::E800, 'Q', true},
                         Case{Edition::E800, 27, true}}) {
        SimApp s({.edition = c.e});
        s.start();
        s.key("frmMain", 'A');
        s.key("frmABC", c.key);
        EXPECT_EQ(s.screen("frmABC").isLoaded(), !c.leaves) << int(c.e) << " " << c.key;
        EXPECT_EQ(s.screen("frmMain").isShown(), c.leaves);
        EXPECT_FALSE(s.sim().ended());
        // Leaving the ABC menu, or staying on it, leaves endOnUnload at -1.
        EXPECT_EQ(s.app().endOnUnload, -1);
    }
}

TEST(AbcMenu, TheCloseBoxEndsTheWholeProgram) {
    SimApp s;
    s.start();
    s.key("frmMain", 'A');
    s.closeBox("frmABC");
    EXPECT_TRUE(s.sim().ended());
}

TEST(AbcMenu, TheMainMenusCloseBoxEndsTheProgram) {
    SimApp s;
    s.start();
    s.closeBox("frmMain");
    EXPECT_TRUE(s.sim().ended());
}

TEST(MainMenu, WordsSpellingAndCreateOpenTheirPickersAndHideTheMenu) {
    for (const auto& [key, picker] :
         {std::pair{int('W'), "frmWordsDatbase"}, std::pair{int('s'), "frmSpellDatBase"},
          std::pair{int('C'), "frmSpell1DatBase"}}) {
        SCOPED_TRACE(picker);
        SimApp s;
        s.start();
        s.key("frmMain", key);
        EXPECT_EQ(s.shownScreens(), QStringList{picker});
        EXPECT_TRUE(s.screen("frmMain").isLoaded());  // resident
        // 'E' leaves each picker and shows the main menu again.
        s.key(picker, 'E');
        EXPECT_EQ(s.shownScreens(), QStringList{"frmMain"});
    }
}

TEST(Award, PlaysWaitsSixSecondsAndReturnsToTheMenuAsItWas) {
    SimApp s;
    s.writeWav("c:\\twdemo\\gf\\award.wav", 2.0);
    s.start();
    s.key("frmMain", 'A');
    Screen& abc = s.screen("frmABC");
    // The ABC menu is hidden so the award's return must show it again.
    abc.hide();  // as while a letter board runs
    Screen& award = s.screen("frmAward");
    award.show();
    const double t0 = s.now();
    // run(0.5) returns only after the six-second wait, so the clock stands at t0 + 0.5 + 6 = t0 +
    // 6.5 with the 2 s sound long done.
    s.run(0.5);
    const auto sounds = s.sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back()[2], "c:\\twdemo\\gf\\award.wav");
    EXPECT_DOUBLE_EQ(sounds.back().time, t0 + 0.5);
    EXPECT_DOUBLE_EQ(s.now(), t0 + 6.5);
    EXPECT_FALSE(award.isLoaded());
    EXPECT_TRUE(abc.isShown());
    EXPECT_EQ(s.app().endOnUnload, -1);
    // Five more seconds bring no second wait, so the award ticks only once.
    s.run(5);  // no second tick
    EXPECT_EQ(s.trace().named("wait").size(), 1u);
}

TEST(Award, AMissingRecordingDoesNotHoldIt) {
    SimApp s;
    s.start();
    s.key("frmMain", 'A');
    s.screen("frmABC").hide();
    s.screen("frmAward").show();
    s.run(0.5);
    // With no award.wav written, the sound's fifth field is "missing" and the return to the ABC
    // menu still happens.
    EXPECT_EQ(s.sounds().back()[4], "missing");
    EXPECT_TRUE(s.screen("frmABC").isShown());
}

TEST(Screens, StateLabelsStartFromTheirDesignAtEveryVisit) {
    SimApp s;
    s.start();
    s.click("frmMain", "lblHelp");
    Screen& main = s.screen("frmMain");
    // The label is set by hand while the main menu is resident; only an unload and a fresh show
    // restore its designed hidden state.
    main.setShown("wrongres", true);
    s.key("frmMain", 'A');
    s.key("frmABC", 'E');
    EXPECT_TRUE(main.shown("wrongres"));  // resident: the main menu keeps its controls
    main.unload();
    main.show();
    EXPECT_FALSE(main.shown("wrongres"));
}

}  // namespace
}  // namespace bs::test
