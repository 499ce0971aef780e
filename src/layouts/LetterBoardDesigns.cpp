/*
 * Builds the screen designs of the letter boards and their automatic alphabets from fixed
 * per-edition places in twips. letterCellPlace and boardButtonPlace are the one source of
 * geometry. The design labels take their places from them, and paintLetterBoardPicture converts
 * the same places to pixels, so the painted buttons and trays line up under the hot areas and
 * cells. Per-board differences come from kLooks, looked up by the design name. Everything else is
 * shared by both design builders.
 */
#include "layouts/LetterBoardDesigns.h"

#include <array>

#include "layouts/Painter.h"
#include "layouts/SpeedSelector.h"

namespace bs {

namespace {

// The 26 letters fill rows of nine, nine and eight; the row is i / 9 and the column i % 9.
constexpr int kCellsPerRow = 9;
// Top of each of the three rows, indexed by row, with one array per edition (big, mid, small).
constexpr std::array<int, 3> kRowTopBig{3720, 6120, 8520};
constexpr std::array<int, 3> kRowTopMid{2520, 4680, 6840};
constexpr std::array<int, 3> kRowTopSmall{1680, 3600, 5520};

// The 800x600 picture gives the narrow letters narrow places and M and W wide ones.
constexpr std::array<int, 26> kSmallWidth{
    1035, 1035, 1035, 1035, 1035, 1035, 1035, 1035, 915,   // A-I
    915,  1035, 915,  1485, 1035, 1035, 1035, 1035, 1035,  // J-R
    1035, 1035, 1035, 1035, 1485, 1035, 1035, 1035};       // S-Z
// Left of the first cell of every row in the small edition; later cells sit after the summed
// widths of the cells before them in the same row.
constexpr int kSmallLeft = 1200;

// Per-board differences of the design.
struct BoardLook {
    // Matched against the design name by lookOf.
    const char* name;
    // Place of the help line in each edition.
    PerEdition<Twips> help;
    // When set, replaces only the big-edition place of the case switch hot area.
    std::optional<Twips> caseSwitchBig;  // a smaller hot area over the case button
    // Point size of the help line in the mid edition; the other two editions use fixed sizes.
    double helpPointsMid;
};

// Big-edition help line place: the top of 11280 and height of 615 are shared, while left and width
// vary per board.
Twips helpBig(int left = 4440, int width = 9975) {
    return {left, 11280, width, 615};
}

const std::array<BoardLook, 6> kLooks{{
    {"frmABCabcu",
     {helpBig(), Twips{3120, 9360, 8415, 480}, Twips{1680, 7440, 8415, 480}},
     Twips{12000, 1440, 1455, 1215},
     20.25},
    {"frmABCabcL",
     {helpBig(4680), Twips{3315, 9120, 8415, 480}, Twips{1830, 7440, 8415, 480}},
     {},
     21.75},
    {"frmABCabcsU",
     {helpBig(), Twips{3120, 9360, 8415, 480}, Twips{1680, 7440, 8415, 480}},
     {},
     20.25},
    {"frmABCabcsL",
     {helpBig(), Twips{3120, 9120, 8415, 480}, Twips{1680, 7440, 8415, 480}},
     {},
     20.25},
    {"frmABCabcmU",
     {helpBig(4440, 10215), Twips{3120, 9360, 8655, 480}, Twips{1680, 7440, 8655, 480}},
     Twips{12000, 1440, 1455, 1215},
     20.25},
    {"frmABCabcmL",
     {helpBig(), Twips{3120, 9120, 8415, 480}, Twips{1680, 7440, 8415, 480}},
     {},
     20.25},
}};

// Linear search by name; a name not in kLooks falls back to the first entry, so an unknown board
// still gets a full design.
const BoardLook& lookOf(const QString& name) {
    for (const auto& l : kLooks)
        if (name == l.name) return l;
    return kLooks[0];
}

// The big edition uses 26.25 points and the other two use 20.25, all bold.
const PerEdition<FontDef> kCaptionFont{
    {"Arial", 26.25, true}, FontDef{"Arial", 20.25, true}, FontDef{"Arial", 20.25, true}};

// The song captions stand one under the other where the help line is.
std::vector<LabelDef> songCaptions(bool upper) {
    // Upper-case boards get a wider, lower-set mid-edition caption with a larger gap: upper tops
    // are 9360 and 9960, lower tops 9120 and 9600. The big and small places do not depend on the
    // case.
    const int w = upper ? 8655 : 8415;
    const int top = upper ? 9360 : 9120;
    const int gap = upper ? 600 : 480;
    return {
        hiddenCaption(
            boardCtl::kClosing1, "NOW YOU KNOW YOUR ABC",
            {{4440, 11280, 10575, 735}, Twips{3120, top, w, 480}, Twips{1680, 7440, 8415, 480}},
            kCaptionFont),
        hiddenCaption(boardCtl::kClosing2, "WONT YOU COME AND SING WITH ME",
                      {{4440, 12000, 10575, 735},
                       Twips{3120, top + gap, w, 480},
                       Twips{1680, 7920, 8415, 480}},
                      kCaptionFont),
    };
}

// Chooses the place for the painter's edition and converts it to pixels.
QRect placeIn(const BgPainter& bp, const PerEdition<Twips>& p) {
    return toPixels(placeFor(p, bp.edition));
}

}  // namespace

PerEdition<Twips> letterCellPlace(int i) {
    // Example: i = 10 (K) gives row 1, col 1.
    const int row = i / kCellsPerRow;
    const int col = i % kCellsPerRow;
    int smallLeft = kSmallLeft;
    // Sums the small widths of the earlier cells in the same row; for K only J (915) counts, so
    // its left is 1200 + 915 = 2115. i must lie in 0..25 for the arrays to hold an entry.
    for (int j = row * kCellsPerRow; j < i; ++j) smallLeft += kSmallWidth[size_t(j)];
    // Big and mid cells stand at a fixed pitch (1680, 1440) and are 15 twips wider than that
    // pitch, so neighbours overlap slightly.
    return {{1920 + 1680 * col, kRowTopBig[size_t(row)], 1695, 2055},
            Twips{1320 + 1440 * col, kRowTopMid[size_t(row)], 1455, 1815},
            Twips{smallLeft, kRowTopSmall[size_t(row)], kSmallWidth[size_t(i)], 1395}};
}

QString boardCtl::cell(int i) {
    // Example: i = 2 gives "LblC".
    return QStringLiteral("Lbl") + QChar('A' + i);
}

std::vector<LabelDef> letterCells(bool upper) {
    std::vector<LabelDef> out;
    for (int i = 0; i < 26; ++i) {
        LabelDef d;
        d.name = boardCtl::cell(i);
        d.place = letterCellPlace(i);
        // A single caption, 'A' + i or 'a' + i depending on the case.
        d.caption = {QString(QChar((upper ? 'A' : 'a') + i))};
        d.font = {{"Arial", 80.25, true}, FontDef{"Arial", 72, true}, FontDef{"Arial", 60, true}};
        d.fore = boardCtl::kCellText;
        d.back = boardCtl::kCellBack;
        d.align = Align::Center;
        d.clickable = false;
        out.push_back(d);
    }
    return out;
}

PerEdition<Twips> boardButtonPlace(BoardButton b) {
    switch (b) {
        case BoardButton::Help:
            return {
                {3600, 1320, 1455, 1335}, Twips{2880, 1080, 1095, 855}, Twips{2160, 480, 975, 735}};
        case BoardButton::Again:
            return {
                {5280, 1320, 1455, 1335}, Twips{4200, 1080, 1095, 855}, Twips{3240, 480, 975, 735}};
        case BoardButton::CaseBox:
            return {{6960, 1320, 4800, 1335},
                    Twips{5520, 1080, 3960, 855},
                    Twips{4320, 480, 3015, 735}};
        case BoardButton::CaseSwitch:
            return {{12000, 1320, 1455, 1335},
                    Twips{9600, 1080, 1095, 855},
                    Twips{7440, 480, 975, 735}};
        case BoardButton::Exit:
            return {{13680, 1320, 1455, 1335},
                    Twips{10920, 1080, 1095, 855},
                    Twips{8520, 480, 855, 735}};
        case BoardButton::Auto:
            return {{15360, 1320, 1455, 1335},
                    Twips{12240, 1080, 1095, 855},
                    Twips{9480, 480, 855, 735}};
    }
    // Reached only for a value outside the enum, and yields an empty place.
    return {};
}

void paintLetterBoardPicture(BgPainter& bp, bool upper) {
    bp.ground();
    const QSize s = bp.size();

    // Letter blocks in the corners, clear of the buttons and the cells.
    bp.cornerBlocks("ABCD", 96, 96, 22, 22);

    // The title above the row of buttons.
    const QRect help = placeIn(bp, boardButtonPlace(BoardButton::Help));
    // The same 22 and 96 passed to cornerBlocks above, scaled, keep the title clear of the corner
    // blocks on both sides.
    const int side = bp.px(22 + 96);  // clear of the corner blocks
    // Spans from the picture top down to the top of the Help button, so it stays above the button
    // row.
    const QRect title(side, 0, s.width() - 2 * side, help.top());
    bp.text(title, "Brainsprout", bp.fontForHeight(int(title.height() * 0.55)), Qt::white);

    // The buttons, and the case box in their row.
    bp.keyButton(help, "*", "Help");
    bp.keyButton(placeIn(bp, boardButtonPlace(BoardButton::Again)), "-", "Again");
    bp.keyButton(placeIn(bp, boardButtonPlace(BoardButton::CaseSwitch)), "+",
                 upper ? "Lower" : "Upper");
    bp.keyButton(placeIn(bp, boardButtonPlace(BoardButton::Exit)), "Esc", "Exit");
    bp.keyButton(placeIn(bp, boardButtonPlace(BoardButton::Auto)), "/", "Auto");
    // Inset by 8 px sideways and 4 px top and bottom from the case box place before the panel is
    // drawn.
    const QRect box = placeIn(bp, boardButtonPlace(BoardButton::CaseBox))
                          .adjusted(bp.px(8), bp.px(4), -bp.px(8), -bp.px(4));
    bp.panel(box);
    const QString caseText = upper ? "UPPER CASE" : "LOWER CASE";
    // Letter height is 40% of the box, fitted to the box width less 16 px so the text clears the
    // frame.
    bp.text(box, caseText,
            bp.fittedFont(caseText, int(box.height() * 0.4), box.width() - bp.px(16)), kPanelFrame);

    // A darker tray under each row of letter cells.
    for (int row = 0; row < 3; ++row) {
        QRect tray;
        // The third row stops at index 25, so it unites eight cells, not nine.
        for (int i = row * kCellsPerRow; i < std::min(26, (row + 1) * kCellsPerRow); ++i)
            tray = tray.united(placeIn(bp, letterCellPlace(i)));
        const int e = bp.px(6);
        // save and restore keep the empty pen and tray brush from reaching later painting.
        bp.p.save();
        bp.p.setPen(Qt::NoPen);
        bp.p.setBrush(kLetterTray);
        // The tray extends e beyond the united cells on every side, with corners of the same
        // radius.
        bp.p.drawRoundedRect(tray.adjusted(-e, -e, e, e), e, e);
        bp.p.restore();
    }
}

ScreenDesign letterBoardDesign(const QString& name, bool upper, bool finaleCaptions,
                               const QString& errDesign) {
    const BoardLook& look = lookOf(name);
    ScreenDesign d;
    d.name = name;
    d.labels = letterCells(upper);
    // The step and finale counters start at "0", and the error label starts at errDesign as given.
    d.labels.push_back(stateLabel(boardCtl::kStep, "0"));
    d.labels.push_back(stateLabel(boardCtl::kErrors, errDesign));
    d.labels.push_back(stateLabel(boardCtl::kFinaleStep, "0"));
    d.labels.push_back(hiddenCaption(boardCtl::kHelpLine, "Type in letters in alphabetical order",
                                     look.help,
                                     {{"Arial", 26.25, true},
                                      FontDef{"Arial", look.helpPointsMid, true},
                                      FontDef{"Arial", 20.25, true}}));
    if (finaleCaptions)
        for (LabelDef& l : songCaptions(upper)) d.labels.push_back(l);

    // Starts from the shared place; only boards whose look sets caseSwitchBig get a different
    // big-edition hot area.
    PerEdition<Twips> caseSwitch = boardButtonPlace(BoardButton::CaseSwitch);
    if (look.caseSwitchBig) caseSwitch.big = *look.caseSwitchBig;
    // hotArea is given only the big place, and the full per-edition place is then put in so each
    // edition gets its own hot area.
    auto hot = [](const QString& n, const PerEdition<Twips>& p) {
        LabelDef l = hotArea(n, p.big);
        l.place = p;
        return l;
    };
    d.labels.push_back(hot(boardCtl::kHelpArea, boardButtonPlace(BoardButton::Help)));
    d.labels.push_back(hot(boardCtl::kAgain, boardButtonPlace(BoardButton::Again)));
    d.labels.push_back(hot(boardCtl::kCaseSwitch, caseSwitch));
    d.labels.push_back(hot(boardCtl::kExit, boardButtonPlace(BoardButton::Exit)));
    d.labels.push_back(hot(boardCtl::kAuto, boardButtonPlace(BoardButton::Auto)));

    // One 1000 ms timer, created with false where the automatic alphabet passes true.
    d.timers = {{boardCtl::kTimer, {1000}, false}};
    // Captures upper by value, so the painter can still run after this function returns.
    d.background = [upper](BgPainter& bp) { paintLetterBoardPicture(bp, upper); };
    return d;
}

ScreenDesign autoAlphabetDesign(const QString& name, bool upper, bool closingCaptions,
                                int intervalMs, int speedRowTopBig) {
    ScreenDesign d;
    d.name = name;
    d.labels = letterCells(upper);
    d.labels.push_back(stateLabel(boardCtl::kStep, "0"));
    // The speed choices stand in a row under the case box.
    const PerEdition<FontDef> speedFont{
        {"Arial", 12, true}, FontDef{"MS Sans Serif", 8.25}, FontDef{"MS Sans Serif", 8.25}};
    // The speed selector's big-edition top is the caller's speedRowTopBig, while the mid and small
    // tops are fixed at 2160 and 1320.
    for (LabelDef& l : speedSelectorLabels({{6960, speedRowTopBig, 1095, 375},
                                            Twips{5520, 2160, 735, 255},
                                            Twips{4320, 1320, 735, 255}},
                                           {1200, 1065, 750}, speedFont))
        d.labels.push_back(l);
    if (closingCaptions)
        for (LabelDef& l : songCaptions(upper)) d.labels.push_back(l);
    // Made with an empty place, then given the Exit button's place in every edition.
    LabelDef exit = hotArea(boardCtl::kExit, {});
    exit.place = boardButtonPlace(BoardButton::Exit);
    d.labels.push_back(exit);
    // Runs at the caller's intervalMs and is created with true.
    d.timers = {{boardCtl::kTimer, {intervalMs}, true}};
    d.background = [upper](BgPainter& bp) { paintLetterBoardPicture(bp, upper); };
    return d;
}

}  // namespace bs
