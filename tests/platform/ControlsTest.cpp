// The toolkit part of the platform: caption wrapping and windows that stay put.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>

#include "platform/Controls.h"
#include "shell/Screen.h"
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

// Rows of the label's picture with any ink on them.
int inkedRows(Label& l) {
    QImage img(l.size(), QImage::Format_RGB32);
    l.render(&img);
    int rows = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                ++rows;
                break;
            }
    return rows;
}

TEST(Label, ItsLinesFollowItsCaptionWidthAndFontWhenShownAgain) {
    // The lines of a caption are kept between paints: each change must still show.
    QWidget parent;
    Label l(&parent);
    l.setBackColor(Qt::white);
    l.setLabelFont(makeFont({"MS Sans Serif", 12}));
    const QString caption = "the quick brown fox jumps over the lazy dog";
    l.setCaption(caption);
    l.resize(1000, 200);
    const int oneLine = inkedRows(l);
    ASSERT_GT(oneLine, 0);
    EXPECT_EQ(inkedRows(l), oneLine);  // painted again from what was kept
    l.resize(120, 200);
    const int wrapped = inkedRows(l);
    EXPECT_GT(wrapped, 2 * oneLine);
    l.resize(1000, 200);
    EXPECT_EQ(inkedRows(l), oneLine);
    l.setLabelFont(makeFont({"MS Sans Serif", 24}));
    l.resize(1000, 200);
    EXPECT_GT(inkedRows(l), oneLine);
    l.setLabelFont(makeFont({"MS Sans Serif", 12}));
    l.resize(1000, 200);
    l.setCaption("dog");
    EXPECT_LE(inkedRows(l), oneLine);
    QImage a(l.size(), QImage::Format_RGB32), b(l.size(), QImage::Format_RGB32);
    l.render(&a);
    l.setCaption(caption);
    l.render(&b);
    EXPECT_FALSE(a == b);
}

TEST(ScreenWindow, AWindowThatIsNotMovableGoesBackToItsPlace) {
    for (bool movable : {true, false}) {
        ScreenWindow w("t", QSize(200, 100), QPixmap());
        w.contents().movable = movable;
        w.present();
        QCoreApplication::processEvents();  // on the screen, painted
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

TEST(ScreenWindow, NothingOnAScreenLooksDifferentWhenItsWindowBecomesActive) {
    // A widget whose active and inactive colours differ is painted again when its window
    // becomes active, a whole second paint right after a screen is shown.
    test::SimApp s;
    s.start();
    s.key("frmMain", 's');
    s.key("frmSpellDatBase", '1');
    for (const char* name : {"frmMain", "frmSpell"}) {
        Screen& screen = s.screen(name);
        ASSERT_TRUE(screen.window()) << name;
        QList<QWidget*> all = screen.window()->findChildren<QWidget*>();
        all << screen.window();
        for (QWidget* w : all)
            EXPECT_TRUE(w->palette().isEqual(QPalette::Active, QPalette::Inactive))
                << name << " " << w->objectName().toStdString();
    }
}

}  // namespace
}  // namespace bs
