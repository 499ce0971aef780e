/*
 * Builds the story reader's screen designs. Each design function fills a ScreenDesign with labels,
 * pictures and timers and, where needed, a background lambda that paints through BgPainter for the
 * current edition. Places are held in 1280x1024 twips with their own mid and small values, and the
 * painters turn them into pixels through pixels(). This is how the painted buttons, stage frame
 * and notice land on the same rectangles the design's controls use. readingScreen gives the four
 * reading screens their shared page view; each then adds its own state labels, speed selector, hot
 * areas and timers.
 */
#include "layouts/ReaderDesigns.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "layouts/Painter.h"
#include "layouts/SpeedSelector.h"

namespace bs {

namespace {

// The font the speed selector uses in the two smaller editions.
const FontDef kDefaultFont{"MS Sans Serif", 8.25};

// A place at the given corner with the 1280x1024 size scaled to the edition.
Twips at(const Twips& big, Edition e, int left, int top) {
    // Only the size comes from the big place, scaled to the edition; the corner is used exactly as
    // passed.
    const Twips s = scaleFromBig(big, e);
    return {left, top, s.width, s.height};
}

// The big place is kept unchanged; the two smaller editions get their own corners with the big
// size scaled, which is how the menu's cover and items are placed.
PerEdition<Twips> placed(const Twips& big, int midLeft, int midTop, int smallLeft, int smallTop) {
    return {big, at(big, Edition::E1024, midLeft, midTop),
            at(big, Edition::E800, smallLeft, smallTop)};
}

// The painters work in pixels; this turns an edition's place into the rectangle they draw on.
QRect pixels(const PerEdition<Twips>& p, Edition e) {
    return toPixels(placeFor(p, e));
}

// The stage: a purple curtain in folds, a black frame round `frame` (the page picture, or
// the notice of the more-pages screen), and (on the reading screens) a strip round the
// sentence.
void paintStage(BgPainter& bp, const QRect& frame, bool sentence) {
    QPainter& p = bp.p;
    const QSize s = bp.size();
    p.fillRect(QRect(QPoint(0, 0), s), kStageCurtain);
    // One fold's width, at least 8 pixels so the loop still steps at the smallest scale. Each fold
    // is a gradient from a darkened curtain edge through the light colour at its middle and back.
    const int fold = std::max(8, bp.px(48));
    for (int x = 0; x < s.width(); x += fold) {
        QLinearGradient g(x, 0, x + fold, 0);
        g.setColorAt(0, kStageCurtain.darker(130));
        g.setColorAt(0.5, kStageCurtainLight);
        g.setColorAt(1, kStageCurtain.darker(130));
        p.fillRect(QRect(x, 0, fold, s.height()), g);
    }
    // The pelmet: a gold-edged band over the top of the curtain.
    const QRect pelmet(0, 0, s.width(), bp.px(22));
    // The pelmet darkens the folds under it, and its foot gets a 4-pixel gold line that ends on
    // the pelmet's last row.
    p.fillRect(pelmet, kStageCurtain.darker(160));
    p.fillRect(QRect(0, pelmet.bottom() - bp.px(3), s.width(), bp.px(4)), kStageGold);

    // The frame reaches b pixels out all round: gold over all of it, then black inset 3 pixels.
    // That leaves a 3-pixel gold rim with black between it and the framed picture or notice.
    const int b = bp.px(10);
    p.fillRect(frame.adjusted(-b, -b, b, b), kStageGold);
    p.fillRect(frame.adjusted(-b + bp.px(3), -b + bp.px(3), b - bp.px(3), b - bp.px(3)), Qt::black);
    // Only the reading screens pass true; the more-pages screen stops here.
    if (!sentence) return;
    // The sentence strip is found from the sentence label's own place, so it follows any change to
    // pageTextLabel; it gets gold only, with no black inset.
    const QRect text = pixels(pageTextLabel().place, bp.edition);
    p.fillRect(text.adjusted(-b, -b, b, b), kStageGold);
}

// A painted button: a pale yellow to gold face with a dark edge, its key word in red.
void paintButton(BgPainter& bp, const QRect& r, const QString& key, const QString& rest) {
    QPainter& p = bp.p;
    // save and restore keep this button's pen, brush and font from reaching later painting.
    p.save();
    p.setPen(QPen(kStageButtonEdge, bp.px(3)));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kStageButtonTop);
    g.setColorAt(1, kKeyButtonFoot);
    p.setBrush(g);
    // The face is inset 2 pixels so that the 3-pixel edge pen, centred on the outline, stays
    // within r.
    p.drawRoundedRect(r.adjusted(bp.px(2), bp.px(2), -bp.px(2), -bp.px(2)), bp.px(10), bp.px(10));
    const QString all = key + ' ' + rest;
    // One font serves both key and rest and is fitted to the whole phrase. Its letters are at most
    // 40% of the button's height, and its width is 16 pixels short of the button's.
    const QFont f = bp.fittedFont(all, r.height() * 40 / 100, r.width() - bp.px(16));
    const QFontMetrics fm(f);
    // The phrase is centred as one run, with the baseline half a cap height below the middle so
    // capitals sit centred. The rest starts after the key plus one space's advance.
    int x = r.center().x() - fm.horizontalAdvance(all) / 2;
    const int y = r.center().y() + fm.capHeight() / 2;
    p.setFont(f);
    p.setPen(kItemRed);
    p.drawText(x, y, key);
    x += fm.horizontalAdvance(key + ' ');
    p.setPen(Qt::black);
    p.drawText(x, y, rest);
    p.restore();
}

void paintWordsAuto(BgPainter& bp, const QRect& framed, bool sentence) {
    paintStage(bp, framed, sentence);
    paintButton(bp, pixels(exitButtonAuto(), bp.edition), "Esc", "to Exit");
}

void paintWordsManual(BgPainter& bp, const QRect& framed, bool sentence) {
    paintStage(bp, framed, sentence);
    paintButton(bp, pixels(enterButtonManual(), bp.edition), "Enter", "to Continue");
    paintButton(bp, pixels(exitButtonManual(), bp.edition), "Esc", "to Exit");
}

// The notice of the more-pages screen.
void paintMoreNotice(BgPainter& bp, const QString& host) {
    // The notice is painted at moreNoticePlace, the same place moreStoryDesign builds its frame
    // round.
    const QRect r = pixels(moreNoticePlace(), bp.edition);
    QPainter& p = bp.p;
    p.fillRect(r, Qt::white);
    p.setPen(QPen(kPanelFrame, bp.px(4)));
    p.setBrush(Qt::NoBrush);
    // The 4-pixel frame is drawn 2 pixels in so its pen stays inside the white box.
    p.drawRect(r.adjusted(bp.px(2), bp.px(2), -bp.px(2), -bp.px(2)));
    // Text may take seven eighths of the notice's width, e.g. 700 of an 800-pixel notice.
    const int w = r.width() - r.width() / 8;
    struct Line {
        QString text;
        double top, height;  // fractions of the notice
        QColor colour;
    };
    const Line lines[] = {
        {"Download More Story Pages", 0.08, 0.12, kNoticeRed},
        {"for FREE", 0.22, 0.12, kNoticeRed},
        {"Visit our web site and download", 0.42, 0.07, Qt::black},
        {"more story pages for free at", 0.51, 0.07, Qt::black},
        {host, 0.62, 0.08, kNoticeLink},
        {"Press Enter to continue", 0.82, 0.08, Qt::black},
    };
    for (const Line& l : lines) {
        // Each line's box spans the notice from its fraction of the height and is 6 pixels taller
        // than its share; letters are fitted to 70% of the share. In a 400-pixel notice the
        // heading's box starts 32 pixels down and is 48 + 6 tall, with letters up to 33 pixels.
        const QRect box(r.left(), r.top() + int(r.height() * l.top), r.width(),
                        int(r.height() * l.height) + bp.px(6));
        bp.text(box, l.text, bp.fittedFont(l.text, int(r.height() * l.height * 0.7), w), l.colour);
    }
}

// The menu picture: the product name in a black banner and READING on a red band over a
// white board with the items.
void paintStoryMenu(BgPainter& bp) {
    using namespace readMenuCtl;
    // The board is built round the item places, so moving a hot area in readMenuDesign moves the
    // painted menu with it.
    bp.ground();
    QRect items;
    // Starts empty and grows to the bounding box of the six places.
    for (const QString& n : {kWord, kPage, kQuit, kAuto, kManual, kCover})
        items = items.united(bp.place(n));
    // Working up from the items: a 90-pixel red band starts 130 pixels above the items' top, 60
    // pixels wider on each side. An 80-pixel banner sits 100 pixels above the band, ending 20
    // pixels clear of it. The white board runs from the banner's top to 60 pixels below the items.
    const int m = bp.px(60);
    const QRect band(items.left() - m, items.top() - bp.px(130), items.width() + 2 * m, bp.px(90));
    const QRect banner(band.left(), band.top() - bp.px(100), band.width(), bp.px(80));
    const QRect board(band.left(), banner.top(), band.width(), items.bottom() + m - banner.top());
    // The board is painted first so that the banner and the band lie over it.
    bp.panel(board);
    bp.titleBar(banner);
    bp.p.fillRect(band, kBandRed);
    bp.text(band, "READING", bp.fontForHeight(int(band.height() * 0.5)), Qt::white);
    // One letter size for the three items.
    int h =
        std::min({bp.place(kWord).height(), bp.place(kPage).height(), bp.place(kQuit).height()});
    // Each item is drawn at the shared height h, centred on its own place's middle, so a taller
    // hot area does not get bigger letters.
    for (const auto& [n, text] : {std::pair{kWord, "Word Reading"},
                                  std::pair{kPage, "Page Reading"}, std::pair{kQuit, "Exit"}}) {
        const QRect r = bp.place(n);
        bp.menuItem(QRect(r.left(), r.center().y() - h / 2, r.width(), h), text);
    }
    // Auto and Manual lie under the cover until a kind is chosen, within its edges.
    const QRect cover = bp.place(kCover);
    // Auto and Manual are clipped to the cover's span and centred on the cover's middle rather
    // than their own, at the smaller of their two heights.
    h = std::min(bp.place(kAuto).height(), bp.place(kManual).height());
    for (const auto& [n, text] : {std::pair{kAuto, "Auto"}, std::pair{kManual, "Manual"}}) {
        const QRect r = bp.place(n).intersected(cover);
        bp.menuItem(QRect(r.left(), cover.center().y() - h / 2, r.width(), h), text);
    }
}

// Hands the three editions' places to hotArea one by one.
LabelDef menuHotArea(const QString& name, const PerEdition<Twips>& place) {
    return hotArea(name, place.big, place.mid, place.small);
}

std::vector<LabelDef> speedSelector(int midLeft, int midTop, int smallLeft, int smallTop) {
    // The four speed labels start at 7440,1440 in the big edition and lie 1200 twips apart there
    // and 840 in the smaller ones; only the smaller editions' corners differ per screen.
    return speedSelectorLabels({{7440, 1440, 1095, 375},
                                Twips{midLeft, midTop, 735, 255},
                                Twips{smallLeft, smallTop, 735, 255}},
                               {1200, 840, 840}, {{"Arial", 12, true}, kDefaultFont, kDefaultFont});
}

// What every reading screen has: the sentence, the tick counter, the page being read.
ScreenDesign readingScreen(const QString& name, bool manual) {
    ScreenDesign d;
    d.name = name;
    PictureDef picture;
    picture.name = pageViewCtl::kPicture;
    picture.place = pagePicturePlace();
    // Stretched in the two larger editions only; the 800x600 edition shows the page picture at its
    // own size.
    picture.stretch = {true, true, false};
    picture.clickable = false;
    d.pictures = {picture};
    // The tick counter starts at 0.
    d.labels = {pageTextLabel(), stateLabel(readingCtl::kTick, "0")};
    // The painted frame surrounds the same place the picture control gets. Manual screens get
    // Enter to Continue besides Esc to Exit.
    d.background = [manual](BgPainter& bp) {
        const QRect frame = pixels(pagePicturePlace(), bp.edition);
        if (manual)
            paintWordsManual(bp, frame, true);
        else
            paintWordsAuto(bp, frame, true);
    };
    return d;
}

void append(std::vector<LabelDef>& to, const std::vector<LabelDef>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

LabelDef pageTextLabel() {
    LabelDef d;
    d.name = pageViewCtl::kText;
    d.place = {
        {4440, 11400, 10335, 1335}, Twips{3120, 8760, 9135, 1095}, Twips{2880, 6840, 6255, 855}};
    d.caption = {QStringLiteral(" ")};
    d.font = {{"Arial", 27.75, true}, FontDef{"Arial", 24, true}, FontDef{"Arial", 18, true}};
    d.fore = kBlack;
    d.back = kHighlightText;
    d.clickable = false;
    return d;
}

PerEdition<Twips> pagePicturePlace() {
    // The small size is the picture's pixel size times 15, so 6000 by 4500 twips; at 15 twips a
    // pixel that shows a 400x300 picture unscaled.
    return {{4440, 3000, 10320, 8115},
            Twips{3360, 2040, 8640, 6435},
            Twips{3000, 2160, kStoryPictureWidth * 15, kStoryPictureHeight * 15}};
}

// Only the painters read these places; each screen's hot areas are given separately, so moving a
// button here needs the matching hotArea moved too.
PerEdition<Twips> exitButtonAuto() {
    return {{240, 0, 3735, 1095}, Twips{240, 0, 2895, 855}, Twips{240, 0, 2295, 735}};
}
PerEdition<Twips> enterButtonManual() {
    return {{240, 0, 3735, 975}, Twips{240, 0, 3015, 735}, Twips{240, 0, 2295, 495}};
}
PerEdition<Twips> exitButtonManual() {
    return {{360, 1080, 3615, 855}, Twips{240, 840, 2895, 615}, Twips{240, 600, 2175, 495}};
}
// The two larger editions share the notice's size; only its corner moves.
PerEdition<Twips> moreNoticePlace() {
    return {{5880, 4560, 7500, 6000}, Twips{3960, 2760, 7500, 6000}, Twips{3480, 3000, 4950, 3750}};
}

ScreenDesign readerStartDesign() {
    ScreenDesign d;
    // The start screen has only its name: no labels, pictures, timers or background.
    d.name = readerScreen::kStart;
    return d;
}

ScreenDesign readMenuDesign() {
    using namespace readMenuCtl;
    ScreenDesign d;
    d.name = readerScreen::kMenu;
    LabelDef cover;
    cover.name = kCover;
    // The cover is placed over Auto and Manual and does not take clicks.
    cover.place = placed({7920, 7800, 7095, 975}, 6240, 5640, 4800, 4440);
    cover.back = kHighlightText;
    cover.clickable = false;
    // The cover comes first in the list. The kind label starts at 0, which is kNoReading.
    d.labels = {
        cover,
        menuHotArea(kWord, placed({3840, 4440, 7575, 975}, 3000, 3360, 2400, 2520)),
        menuHotArea(kPage, placed({3960, 5640, 7215, 975}, 3000, 4200, 2400, 3240)),
        menuHotArea(kQuit, placed({3960, 6840, 2295, 855}, 3000, 5160, 2400, 3960)),
        menuHotArea(kAuto, placed({7800, 7800, 2535, 975}, 6360, 5760, 4920, 4440)),
        menuHotArea(kManual, placed({11040, 7800, 3615, 855}, 8880, 5760, 6840, 4440)),
        stateLabel(kKind, "0"),
    };
    // The menu picture needs no captured values, so a plain function serves as the background.
    d.background = paintStoryMenu;
    return d;
}

ScreenDesign pageAutoDesign() {
    ScreenDesign d = readingScreen(readerScreen::kPageAuto, false);
    // Automatic page reading adds the speed selector at its own corners and runs Timer1 at 500.
    append(d.labels, speedSelector(5880, 1080, 4320, 840));
    d.labels.push_back(hotArea(readingCtl::kQuit, {360, 0, 3615, 1095}, Twips{240, 0, 2895, 855},
                               Twips{240, 0, 2295, 735}));
    d.timers = {{readingCtl::kTimer, {500}}};
    return d;
}

ScreenDesign pageManualDesign() {
    ScreenDesign d = readingScreen(readerScreen::kPageManual, true);
    // Manual page reading adds the page-being-read label and the Enter and Quit hot areas, but no
    // speed selector.
    d.labels.push_back(stateLabel(readingCtl::kSlide, "0"));
    d.labels.push_back(hotArea(readingCtl::kEnter, {240, 120, 3735, 855},
                               Twips{240, 120, 2895, 615}, Twips{240, 0, 2175, 495}));
    d.labels.push_back(hotArea(readingCtl::kQuit, {360, 1080, 3495, 855},
                               Twips{360, 840, 2775, 615}, Twips{240, 600, 2175, 495}));
    d.timers = {{readingCtl::kTimer, {500}}};
    return d;
}

ScreenDesign wordAutoDesign() {
    ScreenDesign d = readingScreen(readerScreen::kWordAuto, false);
    // Automatic word reading keeps both the page being read and the page-turn request, and runs
    // Timer1 and Timer2 both at 55.
    d.labels.push_back(stateLabel(readingCtl::kSlide, "0"));
    d.labels.push_back(stateLabel(readingCtl::kTurn, "0"));
    append(d.labels, speedSelector(6360, 960, 4440, 960));
    d.labels.push_back(hotArea(readingCtl::kQuit, {240, 0, 3735, 1095}, Twips{240, 0, 2895, 855},
                               Twips{240, 0, 2295, 735}));
    d.timers = {{readingCtl::kTimer, {55}}, {readingCtl::kTurner, {55}}};
    return d;
}

ScreenDesign wordManualDesign() {
    ScreenDesign d = readingScreen(readerScreen::kWordManual, true);
    d.labels.push_back(stateLabel(readingCtl::kSlide, "0"));
    d.labels.push_back(stateLabel(readingCtl::kTurn, "0"));
    append(d.labels, speedSelector(6240, 1200, 4320, 840));
    // The same size in every edition.
    d.labels.push_back(hotArea(readingCtl::kEnter, {240, 0, 2295, 495}, Twips{240, 0, 2295, 495},
                               Twips{240, 0, 2295, 495}));
    // Over Enter to Continue while a page is read; a click on it reaches Enter to Continue
    // below, which does nothing then.
    LabelDef cover;
    cover.name = readingCtl::kEnterCover;
    // In the two larger editions the cover matches enterButtonManual. In the 800x600 edition it
    // reaches 120 twips past that button to the left and below.
    cover.place = {{240, 0, 3735, 975}, Twips{240, 0, 3015, 735}, Twips{120, 0, 2415, 615}};
    cover.back = kBlack;
    cover.clickable = false;
    d.labels.push_back(cover);
    d.labels.push_back(hotArea(readingCtl::kQuit, {360, 1080, 3615, 855},
                               Twips{240, 840, 2895, 615}, Twips{240, 600, 2175, 495}));
    d.timers = {{readingCtl::kTimer, {46}}};
    // Among the reader's screens only this one sets its window size (the big edition keeps its
    // own) and turns off the minimise box.
    d.windowTwips = {std::nullopt, QSize(15240, 11010), QSize(11880, 8490)};
    d.minimiseBox = {false};
    return d;
}

ScreenDesign moreStoryDesign(const QString& siteHost) {
    ScreenDesign d;
    d.name = readerScreen::kMore;
    d.labels = {
        hotArea(readingCtl::kQuit, {360, 120, 3495, 975}, Twips{240, 120, 2895, 735},
                Twips{240, 600, 2175, 495}),
        hotArea(readingCtl::kEnter, {240, 120, 2175, 495}, Twips{240, 120, 2175, 495},
                Twips{240, 0, 2175, 495}),
    };
    // The host is captured by value, so the lambda still has it after moreStoryDesign returns.
    d.background = [siteHost](BgPainter& bp) {
        // The frame lies round the notice, which stands elsewhere than a page picture. The
        // 800x600 picture is the manual one, with Enter to Continue above Esc to Exit.
        const int m = bp.px(24);
        // The frame stands 24 pixels round the notice. paintMoreNotice runs last so the notice
        // lies over the black inside the frame.
        const QRect frame = pixels(moreNoticePlace(), bp.edition).adjusted(-m, -m, m, m);
        if (bp.edition == Edition::E800)
            paintWordsManual(bp, frame, false);
        else
            paintWordsAuto(bp, frame, false);
        paintMoreNotice(bp, siteHost);
    };
    return d;
}

}  // namespace bs
