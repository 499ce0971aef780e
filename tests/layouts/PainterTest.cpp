// Background pictures painted on a helper thread while a window is made must be the same
// pictures, and a window must show its own picture from its first paint.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "layouts/MenuDesigns.h"
#include "layouts/Painter.h"
#include "support/SimApp.h"

namespace bs {
namespace {

ScreenDesign renamed(ScreenDesign d, const QString& name) {
    d.name = name;
    return d;
}

TEST(BackgroundPicture, PaintedAheadOnAHelperThreadIsTheSamePicture) {
    // The design with text, shapes and gradients in every edition: painted directly, and
    // painted ahead (under another name, so neither comes from the other's cache).
    for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
        const ScreenDesign direct = renamed(mainMenuDesign(), "PainterTest.direct");
        const ScreenDesign ahead = renamed(mainMenuDesign(), "PainterTest.ahead");
        prepaintBackgrounds({ahead}, e);
        prepaintBackgrounds({ahead}, e);  // a second request does not paint it twice
        const QImage a =
            backgroundPicture(direct, e).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage b =
            backgroundPicture(ahead, e).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(a.size(), windowPixels(e));
        EXPECT_TRUE(a == b) << "edition " << int(e);
        // Kept packed, once: asking again, or a third design with the same picture, keeps
        // nothing more, and what is kept is a small part of the whole picture.
        const size_t kept = keptPictureBytes();
        EXPECT_TRUE(backgroundPicture(ahead, e).toImage().convertToFormat(QImage::Format_RGB32) ==
                    a);
        EXPECT_TRUE(
            backgroundPicture(renamed(mainMenuDesign(), "PainterTest.third"), e).toImage() == a);
        EXPECT_EQ(keptPictureBytes(), kept);
        EXPECT_LT(kept, size_t(a.sizeInBytes()) / 4);
    }
    finishBackgroundPictures();
}

TEST(BackgroundPicture, WrittenIntoAWindowsPictureTheSameBeforeAndAfterItIsKept) {
    // A window's picture larger than the window (with the window at an offset in it), and
    // one smaller than the picture (a window shorter than its edition's), each written
    // into before the picture is kept (painted there) and after (unpacked there); whole, and
    // only around holes where labels will be painted (rows cut in part, rows left out whole,
    // and rows after them that repeat the rows above).
    const Edition e = Edition::E800;
    const ScreenDesign d = renamed(mainMenuDesign(), "PainterTest.into");
    const QImage whole = backgroundPicture(renamed(mainMenuDesign(), "PainterTest.whole"), e)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QSize s = whole.size();
    struct Case {
        QSize target;
        QPoint offset;
    };
    const QRegion everything(QRect(QPoint(0, 0), s));
    const QRegion holed = everything.subtracted(QRegion(QRect(0, 0, 120, 40)))
                              .subtracted(QRegion(QRect(200, 150, 300, 80)))
                              .subtracted(QRegion(QRect(0, 300, s.width(), 25)))
                              .subtracted(QRegion(QRect(600, 290, 400, 200)));
    for (bool kept : {false, true}) {
        if (kept) backgroundPicture(d, e);
        for (const Case& c :
             {Case{s + QSize(30, 40), QPoint(10, 20)}, Case{s - QSize(8, 34), QPoint(0, 0)}}) {
            for (const QRegion& area : {everything, holed}) {
                SCOPED_TRACE(::testing::Message()
                             << "kept " << kept << ", target " << c.target.width() << "x"
                             << c.target.height() << ", holes " << (area != everything));
                QImage target(c.target, QImage::Format_RGB32);
                target.fill(Qt::magenta);
                // What must come out: the picture within the area and the target's part,
                // nothing touched elsewhere.
                QImage expected = target.copy();
                {
                    QPainter p(&expected);
                    p.setClipRegion(area.translated(c.offset));
                    p.drawImage(c.offset, whole);
                }
                ASSERT_TRUE(paintBackgroundInto(target, c.offset, area, d, e));
                EXPECT_TRUE(target == expected);
            }
        }
    }
    finishBackgroundPictures();
}

TEST(BackgroundPicture, AWindowShowsItsPictureFromItsFirstPaint) {
    test::SimApp sim;
    sim.start();
    Screen& menu = sim.screen("frmMain");
    ASSERT_TRUE(menu.isShown());
    const QImage shot = menu.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = backgroundPicture(menu.design(), sim.app().edition())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), picture.size());
    // The hot areas are transparent and the notice is hidden: the window is its picture.
    EXPECT_TRUE(shot == picture);
}

}  // namespace
}  // namespace bs
