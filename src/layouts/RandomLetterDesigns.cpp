#include "layouts/RandomLetterDesigns.h"

#include "layouts/Painter.h"
#include "layouts/SpeedSelector.h"

namespace bs {

namespace {

// The painted buttons of the row under the title, in 1280x1024 twips. The hot areas lie
// exactly over them (and are scaled with them in the smaller editions).
constexpr Twips kTestButton{2040, 1320, 1335, 1335};
constexpr Twips kHelpButton{3600, 1320, 1455, 1335};
constexpr Twips kAgainButton{5280, 1320, 1455, 1335};
constexpr Twips kCaseBox{6960, 1320, 4800, 1335};
constexpr Twips kCaseButton{12000, 1320, 1455, 1335};
constexpr Twips kExitButton{13680, 1320, 1455, 1335};
constexpr Twips kAutoButton{15360, 1440, 1455, 1215};

struct PaintedButton {
    Twips place;
    const char* key;
    const char* legend;
};

// The white box between the buttons that says which case (and test) the screen is.
void caseBox(BgPainter& bp, const QStringList& lines) {
    const QRect r = bp.big(kCaseBox);
    bp.panel(r);
    const int pad = bp.px(8);
    const int lineHeight = (r.height() - 2 * pad) / int(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QRect lr(r.left() + 2 * pad, r.top() + pad + i * lineHeight, r.width() - 4 * pad,
                       lineHeight);
        const int cap = std::min(lr.height() * 62 / 100, bp.px(34));
        // In a two-line legend the first line names the activity, in red.
        const QColor c = lines.size() > 1 && i == 0 ? kItemRed : kPanelFrame;
        bp.text(lr, lines[i], bp.fittedFont(lines[i], cap, lr.width()), c);
    }
}

void paintLetterPicture(BgPainter& bp, std::initializer_list<PaintedButton> buttons,
                        const QStringList& legend) {
    bp.ground();
    // Small blocks beside the button row at the top, big ones in the lower corners.
    bp.cornerBlocks("ABCD", 84, 140, 30, 60);
    const QRect title = bp.big({3600, 60, 11910, 1200});
    bp.text(title.translated(bp.px(2), bp.px(2)), "Brainsprout",
            bp.fontForHeight(title.height() * 55 / 100), kPanelFrame);
    bp.text(title, "Brainsprout", bp.fontForHeight(title.height() * 55 / 100), Qt::white);
    for (const auto& btn : buttons) bp.keyButton(bp.big(btn.place), btn.key, btn.legend);
    caseBox(bp, legend);
}

QString caseWord(bool upper) {
    return upper ? QStringLiteral("UPPER CASE") : QStringLiteral("LOWER CASE");
}
const char* otherCaseLegend(bool upper) {
    return upper ? "Lower" : "Upper";
}

// The picture of Random Letters; the letter show shows it too (without its buttons'
// hot areas, apart from Exit).
BackgroundFn randomLettersPicture(bool upper) {
    return [upper](BgPainter& bp) {
        paintLetterPicture(bp,
                           {{kTestButton, "]", "Test"},
                            {kHelpButton, "*", "Help"},
                            {kAgainButton, "-", "Again"},
                            {kCaseButton, "+", otherCaseLegend(upper)},
                            {kExitButton, "Esc", "Exit"},
                            {kAutoButton, "/", "Auto"}},
                           {caseWord(upper)});
    };
}

// The big letter. The smaller editions move it up; in the 800x600 edition the lower-case
// letters are drawn a size smaller so that descenders stay inside the box.
LabelDef letterBox(bool upper) {
    LabelDef d;
    d.name = randomCtl::kLetter;
    d.place = {
        {6480, 4440, 5700, 5295}, Twips{4560, 2520, 5700, 5295}, Twips{3480, 2520, 4620, 4110}};
    d.font = {{"Arial", 219.75, true}, std::nullopt, FontDef{"Arial", upper ? 180 : 159.75, true}};
    // The 800x600 lower-case picture asks for plain white here, which is what the
    // highlight-text colour is on this platform.
    d.back = kHighlightText;
    d.border = true;
    d.align = Align::Center;
    d.clickable = false;
    return d;
}

// The help line under the letter box, centred under it in every edition.
LabelDef helpLine(const QString& caption, const Twips& big) {
    return hiddenCaption(
        randomCtl::kHelpLine, caption,
        {big, Twips{4515, 7980, 5790, 510}, Twips{2895, 6780, 5790, 510}},
        {{"Arial", 24, true}, FontDef{"Arial", 20.25, true}, FontDef{"Arial", 20.25, true}});
}

// " Friends OFF !" and " Friends ON ^": always shown, they do not tell which is in force.
LabelDef friendsLabel(const QString& name, const char* caption, const Twips& big, const Twips& mid,
                      const Twips& small) {
    LabelDef d;
    d.name = name;
    d.caption = {caption};
    d.place = {big, mid, small};
    d.font = {{"MS Sans Serif", 9.75, true},
              FontDef{"MS Sans Serif", 8.25, true},
              FontDef{"MS Sans Serif", 8.25, true}};
    d.back = kLightOrange;
    d.border = true;
    return d;
}

}  // namespace

ScreenDesign randomLettersDesign(bool upper) {
    ScreenDesign d;
    d.name = upper ? "frmABCrsuc" : "frmABCrslc";
    d.movable = !upper;
    d.labels = {
        letterBox(upper),
        helpLine("Type in any letter randomly", {6120, 10440, 6495, 615}),
        hotArea(randomCtl::kTest, kTestButton),
        hotArea(randomCtl::kHelpArea, kHelpButton),
        hotArea(randomCtl::kAgain, kAgainButton),
        hotArea(randomCtl::kCaseSwitch, kCaseButton),
        hotArea(randomCtl::kExit, kExitButton),
        hotArea(randomCtl::kShow, kAutoButton),
    };
    d.background = randomLettersPicture(upper);
    return d;
}

ScreenDesign letterShowDesign(bool upper) {
    ScreenDesign d;
    d.name = upper ? "frmABCrsucA" : "frmABCrslcA";
    d.movable = upper;
    d.labels = {letterBox(upper), stateLabel(randomCtl::kShowStep, "Label3"),
                hotArea(randomCtl::kExit, kExitButton)};
    // Centred over the letter box; the smaller editions use small labels in the default font.
    const FontDef small{"MS Sans Serif", 8.25};
    for (LabelDef& l : speedSelectorLabels(
             {{6960, 3120, 1095, 375}, Twips{5604, 2100, 735, 255}, Twips{4162, 2100, 735, 255}},
             {1200, 960, 840}, {{"Arial", 12, true}, small, small}))
        d.labels.push_back(l);
    d.timers = {{randomCtl::kTimer, {1000}, true}};
    d.background = randomLettersPicture(upper);
    return d;
}

ScreenDesign typingTestDesign(bool upper) {
    ScreenDesign d;
    d.name = upper ? "frmABCrsuctU" : "frmABCrsuctL";
    d.movable = false;
    d.labels = {
        letterBox(upper),
        helpLine("Type in letter ", {6480, 10440, 5775, 615}),
        friendsLabel(randomCtl::kFriendsOff, " Friends OFF !", {7560, 3120, 1575, 375},
                     {6022, 2100, 1335, 255}, {4402, 2100, 1335, 255}),
        friendsLabel(randomCtl::kFriendsOn, " Friends ON ^", {9360, 3120, 1575, 375},
                     {7462, 2100, 1335, 255}, {5842, 2100, 1335, 255}),
        hotArea(randomCtl::kHelpArea, kHelpButton),
        hotArea(randomCtl::kAgain, kAgainButton),
        hotArea(randomCtl::kCaseSwitch, kCaseButton),
        hotArea(randomCtl::kExit, kExitButton),
    };
    d.timers = {{randomCtl::kTimer, {2}, false}};
    d.background = [upper](BgPainter& bp) {
        // The big picture says it in one line; the smaller ones have no room for that.
        const QStringList legend = bp.edition == Edition::E1280
                                       ? QStringList{caseWord(upper) + " TEST"}
                                       : QStringList{"LETTER TEST", caseWord(upper)};
        paintLetterPicture(bp,
                           {{kHelpButton, "*", "Help"},
                            {kAgainButton, "-", "Again"},
                            {kCaseButton, "+", otherCaseLegend(upper)},
                            {kExitButton, "Esc", "Exit"}},
                           legend);
    };
    return d;
}

}  // namespace bs
