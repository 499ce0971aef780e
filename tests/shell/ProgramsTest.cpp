// Two programs on one application core: each is a value naming its screens, its start
// screen, its quit order and its windows' caption.
#include <gtest/gtest.h>

#include "support/SimApp.h"

namespace bs {
namespace {

class Blank final : public Screen {
  public:
    explicit Blank(App& app) : Screen(app, design()) {}
    static ScreenDesign design() {
        ScreenDesign d;
        d.name = "frmBlank";
        return d;
    }
};

TEST(Programs, TheMainProgramStartsWithItsMenuAndTheReaderIsAProgramOfItsOwn) {
    EXPECT_EQ(mainProgram().startScreen, "frmMain");
    EXPECT_EQ(mainProgram().quitOrder.front(), "frmMain");
    EXPECT_EQ(readerProgram().name, "reader");
    EXPECT_EQ(readerProgram().caption, "Brainsprout Story");

    test::SimApp mainApp;
    EXPECT_EQ(&mainApp.app().program(), &mainProgram());
    mainApp.start();
    EXPECT_EQ(mainApp.shownScreens(), QStringList{"frmMain"});
    EXPECT_EQ(mainApp.screen("frmMain").window()->windowTitle(), "Brainsprout v2.19");

    test::SimApp reader({.edition = Edition::E800, .program = &readerProgram()});
    // None of the main program's screens (its start screen has a name of the same kind).
    EXPECT_EQ(reader.app().find("frmABC"), nullptr);
    EXPECT_NE(dynamic_cast<Screen*>(reader.app().find("frmRead")), nullptr);
    Screen& s = reader.app().add<Blank>();
    s.show();
    EXPECT_EQ(s.window()->windowTitle(), "Brainsprout Story");
}

TEST(Programs, EveryEditionNamesItsStoryReader) {
    EXPECT_STREQ(editionInfo(Edition::E1280).readerProgram, "talemill3");
    EXPECT_STREQ(editionInfo(Edition::E1024).readerProgram, "talemill2");
    EXPECT_STREQ(editionInfo(Edition::E800).readerProgram, "talemill1");
}

}  // namespace
}  // namespace bs
