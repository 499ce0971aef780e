#include "layouts/WordDesigns.h"

#include <QLinearGradient>

#include "layouts/MenuDesigns.h"
#include "layouts/Painter.h"
#include "layouts/SpeedSelector.h"

namespace bs {

namespace {

// A place given whole in the 1280x1024 edition, of which the smaller editions give only
// the left and top (their sizes are scaled).
PerEdition<Twips> at(const Twips& big, std::optional<QPoint> mid, std::optional<QPoint> small) {
    PerEdition<Twips> p{big};
    auto moved = [&](Edition e, QPoint lt) {
        Twips t = scaleFromBig(big, e);
        t.left = lt.x();
        t.top = lt.y();
        return t;
    };
    if (mid) p.mid = moved(Edition::E1024, *mid);
    if (small) p.small = moved(Edition::E800, *small);
    return p;
}

// A place scaled from the 1280x1024 edition, with a size of its own in each edition.
PerEdition<Twips> sized(const Twips& big, QSize mid, QSize small) {
    PerEdition<Twips> p{big};
    Twips m = scaleFromBig(big, Edition::E1024);
    Twips s = scaleFromBig(big, Edition::E800);
    m.width = mid.width();
    m.height = mid.height();
    s.width = small.width();
    s.height = small.height();
    p.mid = m;
    p.small = s;
    return p;
}

// The pictures of the pickers and the flash-word menu: a blue board with a toy block in
// each corner, the white panel with the product name in a black banner on top, a red band
// with the screen's title under it, and the items.
void paintBoard(BgPainter& bp, const Twips& panel, const QString& title,
                std::initializer_list<MenuItem> items) {
    bp.ground();
    paintCornerBlocks(bp);
    const Twips banner{panel.left, panel.top, panel.width, 960};
    paintMenu(bp, panel, banner, items);
    const QRect band = bp.big({panel.left, panel.top + 960, panel.width, 840});
    bp.p.fillRect(band, kBandRed);
    bp.text(band, title, bp.fittedFont(title, band.height() * 45 / 100, band.width() - bp.px(16)),
            Qt::white);
}

// ---- pickers -------------------------------------------------------------------------

struct PickerPlaces {
    Picker picker;
    const char* name;
    const char* title;
    Twips database1, database2;
    std::optional<Twips> myDatabase;
    Twips quit;
    QPoint status1, status2;
    std::optional<QPoint> statusM;
    QSize statusMid;  // the status labels' size in the 1024x768 edition
};

const PickerPlaces kPickers[] = {
    {Picker::Words,
     "frmWordsDatbase",
     "Choose FLASH WORDS Database",
     {4680, 3840, 6135, 1095},
     {4560, 5160, 6255, 975},
     Twips{4440, 6360, 6135, 1095},
     {4560, 7680, 2655, 975},
     {10920, 4320},
     {10920, 5400},
     QPoint{10920, 6720},
     {3495, 495}},
    {Picker::Spell,
     "frmSpellDatBase",
     "Choose SPELLING Database",
     {4560, 3840, 6135, 1095},
     {4440, 5160, 6255, 975},
     Twips{4560, 6360, 6015, 975},
     {4440, 7560, 2655, 975},
     {10800, 4320},
     {10800, 5400},
     QPoint{10800, 6720},
     {3615, 375}},
    {Picker::Create,
     "frmSpell1DatBase",
     "Choose CREATE Database",
     {4560, 3960, 6135, 975},
     {4560, 5160, 6135, 975},
     std::nullopt,
     {4560, 6360, 2775, 975},
     {10800, 4320},
     {10800, 5520},
     std::nullopt,
     {3615, 375}},
};

const PickerPlaces& pickerPlaces(Picker p) {
    return kPickers[int(p)];
}

LabelDef statusLabel(const QString& name, QPoint big, QSize mid) {
    LabelDef d = captionLabel(
        name, sized({big.x(), big.y(), 4455, 495}, mid, {2895, 375}), {""},
        {{"Arial", 12.75, true}, FontDef{"Arial", 9.75, true}, FontDef{"Arial", 8.25, true}},
        kBlack, kLightYellow);
    d.border = true;
    return d;
}

}  // namespace

ScreenDesign pickerDesign(Picker p) {
    using namespace pickerCtl;
    const PickerPlaces& pl = pickerPlaces(p);
    ScreenDesign d;
    d.name = pl.name;
    // The smaller editions' pickers are a little smaller than their other windows, and the
    // 800x600 ones take that screen's width (their design's 19110 twips would not fit it).
    d.windowTwips = {std::nullopt, QSize(15270, 11040), QSize(11910, 8520)};
    // Only the Words picker is centred in the 1280x1024 and 800x600 editions; the Create
    // picker of 800x600 has no minimise box.
    if (p != Picker::Words) d.centred = {false, true, false};
    if (p == Picker::Create) d.minimiseBox = {true, true, false};
    d.labels = {hotArea(kDatabase1, pl.database1), hotArea(kDatabase2, pl.database2)};
    if (pl.myDatabase) d.labels.push_back(hotArea(kMyDatabase, *pl.myDatabase));
    d.labels.push_back(hotArea(kQuit, pl.quit));
    d.labels.push_back(statusLabel(kStatus1, pl.status1, pl.statusMid));
    d.labels.push_back(statusLabel(kStatus2, pl.status2, pl.statusMid));
    if (pl.statusM) d.labels.push_back(statusLabel(kStatusM, *pl.statusM, pl.statusMid));
    const QString title = pl.title;
    const bool offersMy = pl.myDatabase.has_value();
    // The panel reaches from the items to the right edge of the status labels.
    const int bottom = pl.quit.top + pl.quit.height + 480;
    const Twips panel{3960, 1560, 11880, bottom - 1560};
    d.background = [title, offersMy, panel](BgPainter& bp) {
        if (offersMy)
            paintBoard(bp, panel, title,
                       {{kDatabase1, "1 Database"},
                        {kDatabase2, "2 Database"},
                        {kMyDatabase, "MY Database"},
                        {kQuit, "Exit"}});
        else
            paintBoard(bp, panel, title,
                       {{kDatabase1, "1 Database"}, {kDatabase2, "2 Database"}, {kQuit, "Exit"}});
    };
    return d;
}

// ---- flash-word menu -----------------------------------------------------------------

ScreenDesign flashMenuDesign() {
    using namespace flashMenuCtl;
    ScreenDesign d;
    d.name = "frmWords";
    auto area = [](const QString& name, const Twips& big, QPoint mid, QPoint small) {
        LabelDef l = hotArea(name, big);
        l.place = at(big, mid, small);
        return l;
    };
    LabelDef cover = captionLabel(
        kCover,
        {{8040, 7680, 6975, 1095}, Twips{6120, 5760, 5775, 855}, Twips{4800, 4440, 4695, 735}},
        {""}, {}, kButtonText, kHighlightText);
    cover.clickable = false;
    d.labels = {
        area(kUpper, {3840, 4320, 6135, 855}, {3240, 3360}, {2400, 2520}),
        area(kLower, {3960, 5520, 6135, 855}, {3240, 4200}, {2400, 3240}),
        area(kQuit, {3960, 6720, 2895, 855}, {3120, 5160}, {2400, 3960}),
        area(kAuto, {7920, 7800, 2655, 855}, {6360, 5880}, {4920, 4560}),
        area(kManual, {11040, 7800, 3855, 855}, {8880, 5760}, {6840, 4440}),
        cover,
        stateLabel(kCaseMode, "0"),
    };
    d.background = [](BgPainter& bp) {
        paintBoard(bp, {3240, 1560, 12360, 7920}, "FLASH WORDS",
                   {{kUpper, "Upper Case"},
                    {kLower, "Lower Case"},
                    {kQuit, "Exit"},
                    {kAuto, "Auto"},
                    {kManual, "Manual"}});
    };
    return d;
}

// ---- flash-word shows ----------------------------------------------------------------

namespace {

// The picture area inside the painted black frame, per edition.
const PerEdition<Twips> kPictureArea{
    {4560, 2880, 10095, 8250}, Twips{3840, 2400, 7575, 6090}, Twips{3600, 2640, 4800, 3600}};
const PerEdition<FontDef> kWordFont{
    {"Arial", 60, true}, FontDef{"Arial", 48, true}, FontDef{"Arial", 35.25, true}};
// Fonts of the small labels at the top of the shows.
const PerEdition<FontDef> kBarFont{
    {"Arial", 12, true}, FontDef{"Arial", 9.75, true}, FontDef{"Arial", 6.75, true}};

// A big word, 345 twips wide at design and sized to its text about its centre; `top` is
// where it stands in each edition.
LabelDef wordLabel(const QString& name, int bigTop, int midTop, int smallTop) {
    auto centred = [](const Twips& area, int top, int height) {
        return Twips{area.left + area.width / 2 - 172, top, 345, height};
    };
    LabelDef d = captionLabel(
        name,
        {centred(kPictureArea.big, bigTop, 1395), centred(*kPictureArea.mid, midTop, 1125),
         centred(*kPictureArea.small, smallTop, 840)},
        {""}, kWordFont, kButtonText, kHighlightText);
    d.align = Align::Center;
    d.autoSize = true;
    d.visible = false;
    return d;
}

// The stage curtain of the flash-word pictures, with the black frame of the pictures.
void paintCurtain(BgPainter& bp) {
    QPainter& p = bp.p;
    const QSize s = bp.size();
    p.fillRect(QRect(QPoint(0, 0), s), kFlashCurtain);
    // Folds: light and shadow in turn across the width.
    const int folds = 14;
    const double w = double(s.width()) / folds;
    for (int i = 0; i < folds; ++i) {
        QLinearGradient g(i * w, 0, (i + 1) * w, 0);
        g.setColorAt(0, kFlashFoldEdge);
        g.setColorAt(0.5, kFlashFoldLight);
        g.setColorAt(1, kFlashFoldShadow);
        p.fillRect(QRectF(i * w, 0, w + 1, s.height()), g);
    }
    // The pelmet along the top.
    QLinearGradient top(0, 0, 0, bp.px(28));
    top.setColorAt(0, kFlashPelmetTop);
    top.setColorAt(1, kFlashPelmetFoot);
    p.fillRect(QRect(0, 0, s.width(), bp.px(28)), top);
}

void paintPictureFrame(BgPainter& bp, const QRect& area) {
    const int m = bp.px(16);
    bp.p.fillRect(area.adjusted(-m, -m, m, m), Qt::black);
}

// The painted buttons at the top left: Esc to Exit, with Enter to Continue above it on the
// screens that have it.
void paintExitButtons(BgPainter& bp, const QRect& exit, std::optional<QRect> enter) {
    if (enter) bp.keyButton(*enter, "Enter", "to Continue");
    bp.keyButton(exit, "Esc", "to Exit");
}

PerEdition<Twips> holderPlace(const FlashLook& look) {
    if (look.manual)
        return look.lower ? PerEdition<Twips>{{600, 4680, 15, 15},
                                              Twips{600, 4080, 735, 255},
                                              Twips{374, 2713, 458, 15}}
                          : PerEdition<Twips>{{600, 5040, 15, 15},
                                              Twips{480, 4800, 735, 255},
                                              Twips{374, 2922, 458, 15}};
    return look.lower
               ? PerEdition<Twips>{{600, 4560, 15, 15},
                                   Twips{480, 4320, 735, 255},
                                   Twips{374, 2643, 458, 15}}
               : PerEdition<Twips>{
                     {600, 4560, 15, 15}, Twips{11280, 2040, 735, 255}, Twips{374, 2643, 458, 15}};
}

PerEdition<Twips> exitPlace(const FlashLook& look) {
    if (look.manual)
        return {look.lower ? Twips{240, 960, 3615, 975} : Twips{360, 960, 3495, 975},
                Twips{240, 840, 2895, 615}, Twips{240, 600, 2175, 495}};
    return {{360, 120, look.lower ? 3615 : 3495, 975}};
}

// Enter to Continue of the manual shows, painted above Esc to Exit.
const PerEdition<Twips> kEnterButton{
    {360, 0, 3495, 915}, Twips{240, 120, 2895, 615}, Twips{240, 60, 2175, 495}};

}  // namespace

ScreenDesign flashShowDesign(const FlashLook& look) {
    using namespace flashCtl;
    ScreenDesign d;
    d.name = look.name;
    if (look.manual) {
        // Lowest of all: what no other control covers is the stage itself.
        LabelDef stage = hotArea(kStage, {0, 0, 19110, 14880});
        d.labels.push_back(stage);
    }
    // The word's picture, stretched into the frame; above the stage, so a click on it is
    // no click on the stage.
    PictureDef picture;
    picture.name = kPicture;
    picture.place = kPictureArea;
    d.pictures.push_back(picture);
    d.inFront.push_back(kPicture);
    d.labels.push_back(wordLabel(kBigWord, 6720, 4885, 4020));
    d.labels.push_back(wordLabel(kUnderWord, 11760, 8940, 6540));
    d.labels.push_back(
        captionLabel(kTag, {{8520, 360, 2055, 375}}, {""}, kBarFont, kLightGrey, kBlack));

    auto choice = [](const QString& name, const Twips& place, PerEdition<QString> caption,
                     quint32 back, bool visible, const QString& tip) {
        LabelDef l = captionLabel(name, {place}, std::move(caption), kBarFont, kButtonText, back);
        l.border = true;
        l.visible = visible;
        l.tooltip = tip;
        return l;
    };
    const Twips wordsOnly{5760, 840, 3735, 375};
    const Twips withPictures{9600, 840, 3735, 375};
    const QString plain = blanks(18) + "Words Only";
    const QString mid = blanks(16) + "Words Only";
    const QString small = look.manual ? (look.lower ? blanks(16) : blanks(15)) + "Words Only "
                                      : (look.lower ? blanks(15) + "Words Only " : mid);
    const QString both = blanks(12) + "Words and Pictures ";
    d.labels.push_back(choice(kWordsOnly, wordsOnly, {plain, mid, small}, kButtonFace, false,
                              look.lower && !look.manual
                                  ? "Rotates Words only. Click to change to Words and Pictures."
                                  : "Rotates Words only."));
    d.labels.push_back(
        choice(kWordsOnlyOn, wordsOnly, {mid}, kLightGreen, false, "Rotates Words only. "));
    d.labels.push_back(choice(kWithPictures, withPictures, {both}, kButtonFace, true,
                              "Rotates Words and Pictures. "));
    d.labels.push_back(choice(kWithPicturesOn, withPictures, {both}, kLightGreen, true,
                              "Rotates Words and Pictures. "));
    if (!look.manual)
        for (const LabelDef& l : speedSelectorLabels({{7200, 1440, 1095, 375}}, {1200},
                                                     {{"Arial", 12, true},
                                                      FontDef{"MS Sans Serif", 8.25},
                                                      FontDef{"MS Sans Serif", 6.75}}))
            d.labels.push_back(l);

    LabelDef holder = captionLabel(kHolder, holderPlace(look), {""}, {}, kButtonText, kButtonFace);
    holder.transparent = true;
    holder.visible = false;
    d.labels.push_back(holder);

    LabelDef exit = hotArea(kExit, {});
    exit.place = exitPlace(look);
    if (!look.manual) exit.tooltip = "Return to Menu";
    d.labels.push_back(exit);

    d.timers = {{kTimer, {100}, false}};
    const bool manual = look.manual;
    const PerEdition<Twips> exitAt = exitPlace(look);
    d.background = [manual, exitAt](BgPainter& bp) {
        paintCurtain(bp);
        paintPictureFrame(bp, toPixels(placeFor(kPictureArea, bp.edition)));
        std::optional<QRect> enter;
        if (manual) enter = toPixels(placeFor(kEnterButton, bp.edition));
        paintExitButtons(bp, toPixels(placeFor(exitAt, bp.edition)), enter);
    };
    return d;
}

quint32 invitationColour(Edition e) {
    // Maroon on the 1024x768 picture, dark orange on the others.
    return e == Edition::E1024 ? kMaroon : kDarkOrange;
}

std::vector<std::pair<QString, QString>> flashEditionTooltips(const FlashLook& look, Edition e) {
    using namespace flashCtl;
    std::vector<std::pair<QString, QString>> tips;
    if (e == Edition::E1280) return tips;
    tips.push_back({kWordsOnly, "Rotates Words only. "});
    if (look.manual) {
        if (e == Edition::E1024 && !look.lower)
            tips.push_back({kWithPictures, "Rotates Words and Pictures."});
        return tips;
    }
    if (e == Edition::E1024) {
        const char* speeds[] = {"Normal Rotation ", "Slower rotation 1", "Slower rotation 2",
                                "Slower rotation 3"};
        for (int k = 0; k < speedCtl::kChoiceCount; ++k)
            tips.push_back({speedCtl::choice(k), speeds[k]});
        tips.push_back({speedCtl::indicator(0), "Normal Rotation"});
    } else {
        for (int k = 0; k < speedCtl::kChoiceCount; ++k) tips.push_back({speedCtl::choice(k), ""});
        tips.push_back({kExit, ""});
    }
    return tips;
}

bool flashHolderShown(Edition e) {
    return e != Edition::E1280;
}

// ---- download-more-words -------------------------------------------------------------

namespace {

// The white panel in its black frame, in the middle of the curtain.
constexpr Twips kDownloadPanel{5760, 4320, 8520, 8520};

LabelDef link(const QString& name, const Twips& place, const QString& caption, quint32 back) {
    LabelDef d =
        captionLabel(name, {place}, {caption},
                     editionFonts({"Arial", 12, true}, {"Arial", 9, true}, {"Arial", 6.75, true}),
                     kButtonText, back);
    d.border = true;
    return d;
}

}  // namespace

ScreenDesign downloadWordsDesign(const QString& host) {
    using namespace downloadCtl;
    ScreenDesign d;
    d.name = "frmspellEn";
    LabelDef free =
        // The 800x600 edition centres its title lines by leading blanks in wider labels.
        captionLabel(kTitleFree, {{9000, 5640, 1335, 615}, {}, Twips{5445, 3269, 1500, 360}},
                     {"FREE", "FREE", "   FREE"},
                     editionFonts({"Arial", 24, true}, {"Arial", 18, true}, {"Arial", 14.25, true}),
                     kRed, kWhite);
    LabelDef invitation = captionLabel(
        kInvitation, {{6120, 6360, 7815, 1695}},
        {"Visit " + host + " and download 30 words for FREE."},
        editionFonts({"Arial", 14.25}, {"Arial", 12, true}, {"Arial", 11.25}), kDarkOrange, kWhite);
    // The host follows the build's product web site, so the note is centred rather than
    // placed by a run of blanks.
    LabelDef note = captionLabel(
        kNote, {{6360, 9120, 6855, 375}}, {"Options below visit " + host + " on the internet."},
        editionFonts({"MS Sans Serif", 9.75}, {"MS Sans Serif", 7.5}, {"MS Sans Serif", 6}), kBlack,
        kLightYellow);
    note.border = true;
    note.align = Align::Center;
    LabelDef site = captionLabel(
        kSite, {{7800, 10560, 4215, 735}}, {host},
        editionFonts({"Arial", 14.25, true}, {"Arial", 11.25, true}, {"Arial", 8.25, true}), kBlue,
        kLightGrey);
    site.border = true;
    site.align = Align::Center;
    LabelDef notice = captionLabel(
        kNoInternet, {{7800, 11400, 4215, 855}},
        {" Sorry unable to connect to the" + blanks(6) + "internet. Click here to continue."},
        editionFonts({"Arial", 14.25}, {"Arial", 11.25}, {"Arial", 8.25}), kWhite, kRed);
    notice.border = true;
    notice.visible = false;
    d.labels = {
        captionLabel(
            kTitle, {{7440, 4680, 4575, 495}}, {" Download More Words"},
            editionFonts({"Arial", 20.25, true}, {"Arial", 15.75, true}, {"Arial", 12, true}),
            kBlack, kWhite),
        captionLabel(
            kTitleFor, {{9360, 5160, 615, 495}, {}, Twips{5400, 2992, 1200, 290}},
            {"for", " for", blanks(8) + "for"},
            editionFonts({"Arial", 18, true}, {"Arial", 14.25, true}, {"Arial", 11.25, true}),
            kBlack, kWhite),
        free,
        invitation,
        note,
        link(kViewWords, {8160, 9600, 1695, 735},
             blanks(2) + "View Words" + blanks(5) + "for Members ", kPaleCyan),
        link(kFreeWords, {9960, 9600, 1575, 735}, blanks(3) + "Download" + blanks(5) + "Free Words",
             kLightGrey),
        link(kFreeStory, {11640, 9600, 1575, 735},
             blanks(2) + "Download" + blanks(6) + "Free Story", kPaleOrange),
        site,
        notice,
        hotArea(kEnter, {240, 0, 3735, 855}),
        hotArea(kQuit, {360, 960, 3615, 855}),
    };
    d.background = [host](BgPainter& bp) {
        paintCurtain(bp);
        QRect panel = bp.big(kDownloadPanel);
        // The 800x600 panel is a picture of its own (428x342 pixels) that repeats the title
        // and the invitation behind the texts.
        if (bp.edition == Edition::E800)
            panel = QRect(panel.center().x() - 214, panel.center().y() - 171, 428, 342);
        const int m = bp.px(14);
        bp.p.fillRect(panel.adjusted(-m, -m, m, m), Qt::black);
        bp.p.fillRect(panel, Qt::white);
        if (bp.edition == Edition::E800) {
            bp.p.save();
            bp.p.setPen(QPen(kItemRed, 2));
            bp.p.drawRect(panel.adjusted(4, 4, -5, -5));
            bp.p.restore();
            const QRect title = bp.place(kTitle);
            const QString words = "Download More Words";
            bp.text(title, words, bp.fittedFont(words, title.height() / 2, title.width() - 4),
                    kItemRed);
            const QRect invitation = bp.place(kInvitation);
            bp.text(invitation, "Visit " + host + " and download 30 words for FREE.",
                    bp.fontForHeight(8, false), kPanelFrame, Qt::AlignLeft | Qt::TextWordWrap);
        }
        const PerEdition<Twips> lquit{{360, 960, 3615, 855}};
        const PerEdition<Twips> lenter{{240, 0, 3735, 855}};
        paintExitButtons(bp, toPixels(placeFor(lquit, bp.edition)),
                         toPixels(placeFor(lenter, bp.edition)));
    };
    return d;
}

}  // namespace bs
