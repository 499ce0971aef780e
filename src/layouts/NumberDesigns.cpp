#include "layouts/NumberDesigns.h"

#include <array>

#include "layouts/MenuDesigns.h"
#include "layouts/Painter.h"
#include "layouts/SpeedSelector.h"

namespace bs {

namespace {

// The painted button row of the numbers and counting pictures (1280x1024 places; the
// smaller pictures are the same drawing scaled, so the hot areas scale with them).
constexpr Twips kHelpButton{3600, 1320, 1455, 1335};
constexpr Twips kAgainButton{5280, 1320, 1455, 1335};
constexpr Twips kExitButton{12000, 1320, 1455, 1335};
constexpr Twips kLastButton{13680, 1320, 1455, 1335};  // Auto on the numbers, Start on counting
// Lower than the buttons, so the speed row fits under it in the 800x600 picture too.
constexpr Twips kTitleBox{7080, 1320, 4560, 1000};

// Blue ground, the product name, the four letter blocks and the button row:
// "*" Help, "-" Again, the title box, "Esc" Exit and the last button.
void paintActivityPicture(BgPainter& bp, const QString& title, const QString& lastKey,
                          const QString& lastWord) {
    bp.ground();
    paintCornerBlocks(bp);
    const QRect name = bp.big({0, 120, 19110, 1050});
    bp.text(name, QStringLiteral("Brainsprout"), bp.fontForHeight(name.height() * 55 / 100),
            Qt::white);
    bp.keyButton(bp.big(kHelpButton), QStringLiteral("*"), QStringLiteral("Help"));
    bp.keyButton(bp.big(kAgainButton), QStringLiteral("-"), QStringLiteral("Again"));
    bp.keyButton(bp.big(kExitButton), QStringLiteral("Esc"), QStringLiteral("Exit"));
    bp.keyButton(bp.big(kLastButton), lastKey, lastWord);
    const QRect box = bp.big(kTitleBox);
    bp.panel(box);
    bp.text(box, title, bp.fittedFont(title, box.height() * 45 / 100, box.width() - bp.px(24)),
            kPanelFrame);
}

void paintNumbersPicture(BgPainter& bp) {
    paintActivityPicture(bp, QStringLiteral("NUMBERS"), QStringLiteral("/"),
                         QStringLiteral("Auto"));
}

// The big digit box of both numbers screens.
LabelDef digitLabel() {
    LabelDef d;
    d.name = numberCtl::kNumber;
    d.place = {
        {6240, 4560, 6345, 5295}, Twips{4560, 2520, 5700, 5295}, Twips{3480, 2520, 4620, 4110}};
    d.caption = {QString()};
    d.font = {{"Arial", 219.75, true}, FontDef{"Arial", 219.75, true}, FontDef{"Arial", 180, true}};
    d.back = kHighlightText;
    d.border = true;
    d.align = Align::Center;
    return d;
}

// Where a smaller edition's speed row starts, where it differs from the scaled place.
struct RowStart {
    std::optional<int> left, top;
};

// The speed row: the 1280x1024 place of its Normal choice as designed; the smaller
// editions use the small labels and default font of the other automatic screens, a little
// further apart in the 800x600 edition than scaling would leave them.
std::vector<LabelDef> speedRow(const Twips& big, RowStart mid, RowStart small) {
    auto place = [&](Edition e, RowStart start) {
        Twips t = scaleFromBig(big, e);
        t.left = start.left.value_or(t.left);
        t.top = start.top.value_or(t.top);
        t.width = 735;
        t.height = 255;
        return t;
    };
    const FontDef plain{"MS Sans Serif", 8.25};
    return speedSelectorLabels({big, place(Edition::E1024, mid), place(Edition::E800, small)},
                               {1200, std::nullopt, 840}, {{"Arial", 12, true}, plain, plain});
}

void append(std::vector<LabelDef>& to, const std::vector<LabelDef>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

Twips tilePlace(Edition e, int n) {
    const int row = (n - 1) / 10;
    const int col = (n - 1) % 10;
    switch (e) {
        case Edition::E1280:
            return {1680 + 1560 * col, std::array{4200, 6480, 8760}[size_t(row)], 1560, 1440};
        case Edition::E1024:
            return {1560 + 1200 * col, std::array{3120, 4920, 6720}[size_t(row)], 1200, 1200};
        case Edition::E800: {
            static constexpr std::array kLefts{1132, 2040, 2985, 3920, 4830,
                                               5760, 6660, 7600, 8550, 9490};
            return {kLefts[size_t(col)], std::array{1920, 3720, 5520}[size_t(row)],
                    col == 9 ? 1185 : 945, 910};
        }
    }
    return {};
}

LabelDef countingTile(int n) {
    LabelDef d;
    d.name = countingTileName(n);
    d.place = {tilePlace(Edition::E1280, n), tilePlace(Edition::E1024, n),
               tilePlace(Edition::E800, n)};
    d.caption = {QString::number(n)};
    d.font = {{"Arial", 60, true}, FontDef{"Arial", 48, true}, FontDef{"Arial", 39.75, true}};
    d.fore = kBlack;
    d.back = countingTileColour(n);
    d.align = Align::Center;
    d.visible = false;
    d.clickable = false;
    return d;
}

}  // namespace

QString countingTileName(int n) {
    return QStringLiteral("Lbl") + QString::number(n);
}

quint32 countingTileColour(int n) {
    static constexpr std::array<quint32, 10> kByLastDigit{
        kDarkGreen,  kDarkGreen, kPurple, kBlue,  kRed,
        kPaleOrange, kYellow,    kPurple, kGreen, kPaleOrange,
    };
    return kByLastDigit[size_t(n % 10)];
}

ScreenDesign numbersDesign() {
    ScreenDesign d;
    d.name = "frmABCnum";
    d.labels = {
        digitLabel(),
        // The smaller editions' digit boxes have places of their own: the caption keeps
        // centred under them instead of scaling into them.
        hiddenCaption(
            numberCtl::kHelpLine, QStringLiteral("Type in any number"),
            {{6600, 10680, 5655, 615}, Twips{5151, 8040, 4518, 460}, Twips{4028, 6780, 3524, 375}},
            {{"Arial", 24, true}, FontDef{"Arial", 18, true}, FontDef{"Arial", 14.25, true}}),
        hotArea(numberCtl::kHelpArea, kHelpButton),
        hotArea(numberCtl::kAgain, kAgainButton),
        hotArea(numberCtl::kExit, kExitButton),
        hotArea(numberCtl::kAuto, kLastButton),
    };
    d.background = paintNumbersPicture;
    return d;
}

ScreenDesign numbersAutoDesign() {
    ScreenDesign d;
    d.name = "frmABCnumA";
    d.labels = {digitLabel()};
    // In the 1024x768 picture the scaled row would touch the digit box: it goes a little
    // higher. Both smaller rows centre over the digit box.
    append(d.labels, speedRow({6960, 3120, 1095, 375}, {std::nullopt, 2160}, {4160, std::nullopt}));
    d.labels.push_back(stateLabel(numberCtl::kAutoStep, QString()));
    d.labels.push_back(hotArea(numberCtl::kExit, kExitButton));
    d.timers = {{numberCtl::kTimer, {1000}, true}};
    // The game's picture: its Help, Again and Auto buttons are painted but do nothing here.
    d.background = paintNumbersPicture;
    return d;
}

ScreenDesign countingDesign() {
    ScreenDesign d;
    d.name = "frmABCcount";
    d.labels = {
        hotArea(numberCtl::kHelpArea, kHelpButton),
        hotArea(numberCtl::kCountAgain, kAgainButton),
        hotArea(numberCtl::kExit, kExitButton),
        hotArea(numberCtl::kCountStart, kLastButton),
    };
    // In the 800x600 picture the row goes up to leave the tile panel its margin, and
    // centres under the title box.
    append(d.labels, speedRow({7080, 2760, 1095, 375}, {}, {4200, 1400}));
    for (int n = 1; n <= kCountingTiles; ++n) d.labels.push_back(countingTile(n));
    d.labels.push_back(hiddenCaption(
        numberCtl::kHelpLine, QStringLiteral("Press ENTER to start counting"),
        {5760, 11880, 8175, 735},
        {{"Arial", 26.25, true}, FontDef{"Arial", 20.25, true}, FontDef{"Arial", 15.75, true}}));
    d.labels.push_back(stateLabel(numberCtl::kCountPending, QStringLiteral("0")));
    d.labels.push_back(stateLabel(numberCtl::kCountStep, QStringLiteral("0")));
    d.timers = {{numberCtl::kTimer, {1500}, false}};
    d.background = [](BgPainter& bp) {
        paintActivityPicture(bp, QStringLiteral("COUNTING"), QStringLiteral("Enter"),
                             QStringLiteral("Start"));
        // The white panel under the speed row, around the tile grid of this edition.
        const QRect grid =
            bp.place(countingTileName(1)).united(bp.place(countingTileName(kCountingTiles)));
        const int margin = bp.px(20);
        const int top = bp.place("speednormal").bottom() + bp.px(10);
        bp.panel(QRect(QPoint(grid.left() - margin, top),
                       QPoint(grid.right() + margin, grid.bottom() + margin)));
    };
    return d;
}

}  // namespace bs
