// The reader's designs in each edition: every control inside its window, each hot area over
// its painted button, the speed choices clear of the buttons and the frame, the sentence
// under the picture.
#include <gtest/gtest.h>

#include "layouts/Painter.h"
#include "layouts/ReaderDesigns.h"
#include "reader/Story.h"
#include "shell/WebLink.h"
#include "support/Printers.h"

namespace bs::test {
namespace {

// Builds each reader screen design for each edition and converts its twip places to pixels with
// placeFor and toPixels. It then checks that controls lie inside the window, that hot areas lie
// within their painted buttons, that the speed choices keep apart from the buttons and the
// picture, and that the sentence sits below the picture. Two tests also render a design's
// background with backgroundPicture and sample pixels around the notice and under the menu cover.
// Every test loops over kEditions.
const Edition kEditions[] = {Edition::E1280, Edition::E1024, Edition::E800};

// Seven designs, the notice's built for siteHost(); each call builds them anew.
std::vector<ScreenDesign> allDesigns() {
    return {readerStartDesign(), readMenuDesign(),   pageAutoDesign(),           pageManualDesign(),
            wordAutoDesign(),    wordManualDesign(), moreStoryDesign(siteHost())};
}

// Pixel rectangle of a named label in one edition. It dereferences label(name) unchecked, so the
// name must exist in the design.
QRect place(const ScreenDesign& d, const QString& name, Edition e) {
    return toPixels(placeFor(d.label(name)->place, e));
}

TEST(ReaderDesigns, EveryControlLiesInsideItsWindow) {
    for (Edition e : kEditions) {
        const QRect window(QPoint(0, 0), windowPixels(e));
        for (const ScreenDesign& d : allDesigns()) {
            SCOPED_TRACE(d.name.toStdString() + " edition " + std::to_string(int(e)));
            EXPECT_TRUE(d.caption.isEmpty()) << "the program's caption";
            for (const LabelDef& l : d.labels) {
                if (l.place.big.width == 0) continue;  // a state label, never shown
                EXPECT_TRUE(window.contains(toPixels(placeFor(l.place, e))))
                    << l.name.toStdString();
            }
            for (const PictureDef& p : d.pictures)
                EXPECT_TRUE(window.contains(toPixels(placeFor(p.place, e))));
        }
    }
}

// One row: a design factory, the name of a hot label, and the factory of the painted button, in
// twips per edition, that the label must lie within.
struct HotCase {
    ScreenDesign (*design)();
    const char* control;
    PerEdition<Twips> (*button)();
};

TEST(ReaderDesigns, HotAreasLieOverTheirPaintedButtons) {
    const std::vector<HotCase> rows{
        {pageAutoDesign, "Lquit", exitButtonAuto},
        {wordAutoDesign, "Lquit", exitButtonAuto},
        {pageManualDesign, "Lenter", enterButtonManual},
        {pageManualDesign, "Lquit", exitButtonManual},
        {wordManualDesign, "Lenter", enterButtonManual},
        {wordManualDesign, "Lquit", exitButtonManual},
    };
    for (Edition e : kEditions)
        for (const HotCase& r : rows) {
            const ScreenDesign d = r.design();
            SCOPED_TRACE(d.name.toStdString() + " " + r.control + " " + std::to_string(int(e)));
            // QRect::contains with a rectangle needs every pixel of the hot label inside the
            // button's pixels.
            EXPECT_TRUE(toPixels(placeFor(r.button(), e)).contains(place(d, r.control, e)));
        }
    // The cover of the manual word screen hides the whole of Enter to Continue.
    for (Edition e : kEditions)
        EXPECT_TRUE(place(wordManualDesign(), readingCtl::kEnterCover, e)
                        .contains(toPixels(placeFor(enterButtonManual(), e))));
    // The notice's hot areas: over Esc to Exit, and in 800x600 (the manual picture) Enter
    // over Enter to Continue.
    const ScreenDesign more = moreStoryDesign(siteHost());
    // In E800 the notice's Exit and Enter areas lie on the manual buttons; in the other editions
    // both must lie within the automatic exit button.
    for (Edition e : kEditions) {
        const QRect exit =
            toPixels(placeFor(e == Edition::E800 ? exitButtonManual() : exitButtonAuto(), e));
        EXPECT_TRUE(exit.contains(place(more, readingCtl::kQuit, e)));
        const QRect enter =
            toPixels(placeFor(e == Edition::E800 ? enterButtonManual() : exitButtonAuto(), e));
        EXPECT_TRUE(enter.contains(place(more, readingCtl::kEnter, e)));
    }
}

TEST(ReaderDesigns, SpeedChoicesStayClearOfTheButtonsAndThePicture) {
    for (Edition e : kEditions)
        for (const ScreenDesign& d : {pageAutoDesign(), wordAutoDesign(), wordManualDesign()}) {
            SCOPED_TRACE(d.name.toStdString() + " " + std::to_string(int(e)));
            const QRect frame = toPixels(placeFor(pagePicturePlace(), e));
            // last starts as a null QRect, which intersects nothing, so the first choice is
            // checked only against the frame and the buttons; each later choice is compared only
            // with the one before it.
            QRect last;
            for (const char* n : {"speednormal", "speedslow1", "speedslow2", "speedslow3"}) {
                const QRect r = place(d, n, e);
                EXPECT_FALSE(r.intersects(frame));
                for (auto button : {exitButtonAuto, enterButtonManual, exitButtonManual})
                    EXPECT_FALSE(r.intersects(toPixels(placeFor(button(), e))));
                EXPECT_FALSE(r.intersects(last));
                // Each choice has a twin label named with an on suffix, for instance speedslow1on,
                // at exactly the same place.
                EXPECT_EQ(place(d, QString(n) + "on", e), r);
                last = r;
            }
        }
}

TEST(ReaderDesigns, TheSentenceLiesUnderThePictureWhichTheSmallestEditionShowsAtItsOwnSize) {
    const LabelDef text = pageTextLabel();
    for (Edition e : kEditions) {
        const QRect frame = toPixels(placeFor(pagePicturePlace(), e));
        // frame.bottom() is the frame's last pixel row; the text's top row may not lie above it.
        EXPECT_LE(frame.bottom(), toPixels(placeFor(text.place, e)).top());
    }
    // In E800 the frame has the stored picture's own size and no stretch; the two larger editions
    // stretch it.
    EXPECT_EQ(toPixels(placeFor(pagePicturePlace(), Edition::E800)).size(),
              QSize(kStoryPictureWidth, kStoryPictureHeight));
    const ScreenDesign design = pageAutoDesign();  // kept: the picture is a part of it
    // pic refers into design.pictures, so design must outlive it; the first picture is taken as
    // the page picture.
    const PictureDef& pic = design.pictures.front();
    EXPECT_TRUE(valueFor(pic.stretch, Edition::E1280));
    EXPECT_TRUE(valueFor(pic.stretch, Edition::E1024));
    EXPECT_FALSE(valueFor(pic.stretch, Edition::E800));
}

TEST(ReaderDesigns, TheMoreStoryNoticeLiesInsideItsPaintedFrame) {
    // Black all round the notice, just outside its edges; curtain further out.
    const ScreenDesign d = moreStoryDesign(siteHost());
    for (Edition e : kEditions) {
        SCOPED_TRACE(int(e));
        // Four pixels beyond the middle of each edge of the notice must be black, and 60 pixels
        // below its bottom something other than black.
        const QImage pic = backgroundPicture(d, e).toImage();
        const QRect n = toPixels(placeFor(moreNoticePlace(), e));
        const QPoint c = n.center();
        for (const QPoint& p : {QPoint(c.x(), n.top() - 4), QPoint(c.x(), n.bottom() + 4),
                                QPoint(n.left() - 4, c.y()), QPoint(n.right() + 4, c.y())})
            EXPECT_EQ(pic.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
        EXPECT_NE(pic.pixelColor(c.x(), n.bottom() + 60), QColor(Qt::black));
    }
}

TEST(ReaderDesigns, TheMenuItemsDoNotOverlapAndAutoAndManualLieUnderTheirCover) {
    using namespace readMenuCtl;
    const ScreenDesign d = readMenuDesign();
    for (Edition e : kEditions) {
        SCOPED_TRACE(int(e));
        // Every pair of the five items is compared once, with i running below j.
        const QList<QString> items{kWord, kPage, kQuit, kAuto, kManual};
        for (int i = 0; i < items.size(); ++i)
            for (int j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(place(d, items[i], e).intersects(place(d, items[j], e)))
                    << items[i].toStdString() << " " << items[j].toStdString();
        const QRect cover = place(d, kCover, e);
        // The painted words lie where the cover is: white there until a kind is chosen.
        const QImage pic = backgroundPicture(d, e).toImage();
        bool ink = false;
        // Samples every second pixel along the cover's middle row; a single pixel that isn't white
        // proves there are words painted under the cover.
        for (int x = cover.left(); x <= cover.right(); x += 2)
            ink |= pic.pixelColor(x, cover.center().y()) != QColor(Qt::white);
        EXPECT_TRUE(ink);
        // Manual's right edge is not left of the cover's left edge, and Auto's left edge is not
        // right of the cover's right edge.
        EXPECT_GE(place(d, kManual, e).right(), cover.left());
        EXPECT_LE(place(d, kAuto, e).left(), cover.right());
    }
}

}  // namespace
}  // namespace bs::test
