// Background pictures painted on a helper thread while a window is made must be the same
// pictures, and a window must show its own picture from its first paint.
#include <gtest/gtest.h>

#include <QImage>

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
    // into before the picture is kept (painted there) and after (unpacked there).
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
    for (bool kept : {false, true}) {
        if (kept) backgroundPicture(d, e);
        for (const Case& c :
             {Case{s + QSize(30, 40), QPoint(10, 20)}, Case{s - QSize(8, 34), QPoint(0, 0)}}) {
            SCOPED_TRACE(::testing::Message() << "kept " << kept << ", target " << c.target.width()
                                              << "x" << c.target.height());
            QImage target(c.target, QImage::Format_RGB32);
            target.fill(Qt::magenta);
            ASSERT_TRUE(paintBackgroundInto(target, c.offset, d, e));
            const QRect area = QRect(c.offset, s) & target.rect();
            EXPECT_TRUE(target.copy(area) == whole.copy(area.translated(-c.offset)));
            // Nothing outside the picture's place is touched.
            for (const QPoint at :
                 {QPoint(0, 0), QPoint(target.width() - 1, target.height() - 1)}) {
                if (!area.contains(at)) {
                    EXPECT_EQ(target.pixel(at), QColor(Qt::magenta).rgb());
                }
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
