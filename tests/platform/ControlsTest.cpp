// The toolkit part of the platform: caption wrapping and windows that stay put.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>

#include "platform/Controls.h"
#include "support/SimApp.h"

namespace bs {
namespace {

TEST(WrapCaption, RunsOfBlanksPushTheNextWordsOntoTheirOwnLine) {
    const QFontMetrics fm(makeFont({"MS Sans Serif", 12}));
    const int width = fm.horizontalAdvance("Only Screen resolution 800x600 or") + 4;
    const QString caption = "Only Screen resolution 800x600" + QString(57, ' ') + "or Higher";
    const QStringList lines = wrapCaption(caption, fm, width);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Only Screen resolution 800x600"));
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "or Higher");
    EXPECT_EQ(wrapCaption("a\nb", fm, 200), (QStringList{"a", "b"}));
}

TEST(ScreenWindow, AWindowThatIsNotMovableGoesBackToItsPlace) {
    for (bool movable : {true, false}) {
        ScreenWindow w("t", QSize(200, 100), QPixmap());
        w.setMovable(movable);
        w.present();
        const QPoint home = w.pos();
        w.move(home + QPoint(37, 21));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.pos() == home, !movable);
    }
}

TEST(ScreenWindow, RandomLettersAndTheTypingTestKeepTheirWindowsInPlace) {
    test::SimApp s;
    const std::pair<const char*, bool> want[] = {{"frmABCrsuc", false},   {"frmABCrslc", true},
                                                 {"frmABCrsucA", true},   {"frmABCrslcA", false},
                                                 {"frmABCrsuctU", false}, {"frmABCrsuctL", false}};
    for (const auto& [name, movable] : want)
        EXPECT_EQ(s.screen(name).design().movable, movable) << name;
}

}  // namespace
}  // namespace bs
