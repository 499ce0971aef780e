// The toolkit part of the platform: caption wrapping and windows that stay put.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QSet>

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

// The box around the pixels of a picture that are not its background colour.
QRect inkBox(const QImage& img, QRgb background) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

TEST(Label, KeptLettersLandWhereTheTextWouldBeDrawn) {
    // Small letters are drawn from their shaped lines, large ones from a picture kept per
    // line: either way the ink lands where drawing the caption directly puts it.
    struct Case {
        double points;
        const char* caption;
        Align align;
    };
    const Case cases[] = {
        {10, "Jump, grow, yes", Align::Left},
        {10, "Jump, grow, yes", Align::Right},
        {60, "A", Align::Center},
        {60, "j", Align::Center},
        {60, "g", Align::Left},
        {80.25, "W", Align::Right},
        {219.75, "Q", Align::Center},
        {219.75, "7", Align::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " " << c.caption);
        QWidget parent;
        Label l(&parent);
        const QFont font = makeFont({"Arial", c.points, true});
        l.setBackColor(Qt::red);
        l.setForeColor(Qt::white);
        l.setLabelFont(font);
        l.setAlignment(c.align);
        l.setCaption(c.caption);
        const QFontMetrics fm(font);
        l.resize(fm.horizontalAdvance(c.caption) + 40, fm.height() + 10);
        QImage shown(l.size(), QImage::Format_RGB32);
        for (int pass = 0; pass < 2; ++pass) l.render(&shown);  // drawn, then from what is kept

        QImage direct(l.size(), QImage::Format_RGB32);
        direct.fill(Qt::red);
        {
            QPainter p(&direct);
            p.setFont(font);
            p.setPen(Qt::white);
            const int w = fm.horizontalAdvance(c.caption);
            const int x = c.align == Align::Left    ? 0
                          : c.align == Align::Right ? l.width() - w
                                                    : (l.width() - w) / 2;
            p.drawText(x, fm.ascent(), c.caption);
        }
        const QRect want = inkBox(direct, QColor(Qt::red).rgb());
        const QRect got = inkBox(shown, QColor(Qt::red).rgb());
        ASSERT_FALSE(want.isEmpty());
        EXPECT_LE(std::abs(got.left() - want.left()), 1) << got.left() << " " << want.left();
        EXPECT_LE(std::abs(got.top() - want.top()), 1) << got.top() << " " << want.top();
        EXPECT_LE(std::abs(got.right() - want.right()), 1) << got.right() << " " << want.right();
        EXPECT_LE(std::abs(got.bottom() - want.bottom()), 1);
    }
}

TEST(Label, KeptLettersTakeEachNewColourAndFont) {
    // A label keeps its lines and the pictures of its large letters between paints: a
    // new colour, a disabled label or a new font must still show at the next paint.
    QWidget parent;
    Label l(&parent);
    l.setBackColor(Qt::red);
    l.setLabelFont(makeFont({"Arial", 80.25, true}));
    l.setAlignment(Align::Center);
    l.setCaption("W");
    l.resize(200, 160);
    const QRgb ground = QColor(Qt::red).rgb();
    auto shown = [&] {
        QImage img(l.size(), QImage::Format_RGB32);
        l.render(&img);
        return img;
    };
    auto inkColours = [&] {
        const QImage img = shown();
        QSet<QRgb> colours;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != ground) colours.insert(img.pixel(x, y));
        return colours;
    };
    const QColor steps[] = {Qt::white, Qt::blue, Qt::white};
    for (const QColor& c : steps) {
        l.setForeColor(c);
        EXPECT_TRUE(inkColours().contains(c.rgb())) << qPrintable(c.name());
    }
    l.setEnabled(false);
    EXPECT_TRUE(inkColours().contains(QColor(Qt::gray).rgb()));
    EXPECT_FALSE(inkColours().contains(QColor(Qt::white).rgb()));
    l.setEnabled(true);
    const int wide = inkBox(shown(), ground).width();
    l.setLabelFont(makeFont({"Arial", 40, true}));
    EXPECT_LT(inkBox(shown(), ground).width(), wide * 3 / 4);
}

TEST(Label, LettersKeptForOneFontAreNotShownInAnother) {
    // Labels share the pictures of their large letters and their shaped lines, kept by font:
    // fonts that differ only in weight, slant, underline, family or size must each show
    // their own letters, each label new (as a screen's are at each visit).
    const FontDef fonts[] = {{"Arial", 80.25},
                             {"Arial", 80.25, true},
                             {"Arial", 80.25, false, true},
                             {"Arial", 80.25, false, false, true},
                             {"Courier New", 80.25},
                             {"Arial", 81},
                             {"Arial", 12},
                             {"Arial", 12, true}};
    QList<QImage> shown;
    for (const FontDef& f : fonts) {
        QWidget parent;
        Label l(&parent);
        l.setBackColor(Qt::red);
        l.setForeColor(Qt::white);
        l.setLabelFont(makeFont(f));
        l.setCaption("Wg");
        l.resize(260, 160);
        QImage img(l.size(), QImage::Format_RGB32);
        l.render(&img);
        shown << img;
    }
    for (qsizetype i = 0; i < shown.size(); ++i)
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i] == shown[j]) << "fonts " << i << " and " << j;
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

TEST(ScreenWindow, ControlsMovedInArePaintedInTheSamePaintAsTheWindow) {
    // A screen painted at once (before its recording starts) is painted once: a second
    // whole paint right after holds the window system up for nothing.
    struct PaintCount final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    };
    ScreenWindow shown("a", QSize(200, 100), QPixmap());
    ScreenWindow next("b", QSize(200, 100), QPixmap());
    auto* label = new Label(&next.contents());
    label->setGeometry(10, 10, 80, 30);
    label->setCaption("x");
    shown.present();
    QCoreApplication::processEvents();
    ASSERT_TRUE(shown.canTakeContentsOf(next));
    PaintCount count;
    label->installEventFilter(&count);
    shown.exchangeContents(next, false);
    shown.paintWhole();
    EXPECT_EQ(count.paints, 1);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(count.paints, 1);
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
