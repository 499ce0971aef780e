/*
 * Builds the designs of the main menu, the ABC 123 menu and the award screen, and paints their
 * pictures. Each menu design lists hot areas by control name and big-edition place. Its background
 * lambda paints the menu with paintMenu, which looks the same controls up again through bp.place,
 * so each painted item sits under its hot area. The award screen has no labels, only a timer and a
 * painted picture.
 */
#include "layouts/MenuDesigns.h"

#include <QPainterPath>
#include <algorithm>
#include <climits>

#include "layouts/Painter.h"

namespace bs {

void paintMenu(BgPainter& bp, const Twips& panel, const Twips& title,
               std::initializer_list<MenuItem> items) {
    // Panel and title bar are given in big-edition twips and mapped to the current picture by
    // bp.big; the panel is drawn first so the title bar lies over its top.
    bp.panel(bp.big(panel));
    bp.titleBar(bp.big(title));
    // One letter size for the whole list: that of the lowest item, centred on each place.
    int h = INT_MAX;
    // With no items h stays INT_MAX, but then nothing is drawn. On the main menu the 735-high
    // places set the size over the 855-high ones.
    for (const auto& it : items) h = std::min(h, bp.place(it.control).height());
    for (const auto& it : items) {
        const QRect r = bp.place(it.control);
        // A band of height h, centred on the vertical middle of the item's place and as wide as
        // that place.
        bp.menuItem(QRect(r.left(), r.center().y() - h / 2, r.width(), h), it.text);
    }
}

namespace {

LabelDef wrongres() {
    LabelDef d;
    d.name = mainMenuCtl::kResolutionNotice;
    d.place = {
        {3120, 480, 9015, 9615}, Twips{2160, 1200, 7695, 6135}, Twips{1560, 360, 7695, 6015}};
    // The two smaller editions share this caption, while the big edition's caption names 1280x1024
    // instead.
    const QString small = QStringLiteral("  Sorry!!!   Only Screen resolution 800x600") +
                          QString(57, ' ') + QStringLiteral("or Higher is supported.") +
                          QString(88, ' ') + QStringLiteral("Click here to Close");
    d.caption = {QStringLiteral("  Sorry!!!   Only Screen resolution 1280x1024 is supported.") +
                     QString(88, ' ') + QStringLiteral("Click here to Close"),
                 small, small};
    // Only the first edition's font is given.
    d.font = {{"MS Sans Serif", 12}};
    d.border = true;
    d.visible = false;
    return d;
}

}  // namespace

void paintChildAtComputer(BgPainter& bp, const QRect& r) {
    QPainter& p = bp.p;
    p.save();
    // From here on, coordinates are relative to the top-left of r, and R turns fractions of r's
    // width and height into rectangles, so the picture scales with r.
    p.translate(r.topLeft());
    const double w = r.width(), h = r.height();
    auto R = [&](double x, double y, double ww, double hh) {
        return QRectF(x * w, y * h, ww * w, hh * h);
    };
    // Desk.
    p.setPen(Qt::NoPen);
    p.setBrush(kDesk);
    p.drawRoundedRect(R(0.0, 0.70, 1.0, 0.08), 6, 6);
    // Monitor with the spelling game on its screen.
    p.setBrush(kMonitorCase);
    p.drawRoundedRect(R(0.18, 0.12, 0.64, 0.46), 10, 10);
    p.setBrush(kMonitorScreen);
    p.drawRect(R(0.22, 0.16, 0.56, 0.36));
    p.setBrush(kMonitorCase);
    p.drawRect(R(0.45, 0.58, 0.10, 0.08));
    const char* word = "CAT";
    const QColor tiles[] = {kTileRed, kTileGreen, kTileYellow};
    // Three tiles spell CAT, 0.165 of the width apart, each with its letter fitted to 55% of the
    // tile height and 80% of its width.
    for (int i = 0; i < 3; ++i) {
        const QRectF t = R(0.27 + i * 0.165, 0.24, 0.13, 0.18);
        p.setBrush(tiles[i]);
        p.drawRoundedRect(t, 6, 6);
        p.setPen(Qt::white);
        p.setFont(
            bp.fittedFont(QString(QChar(word[i])), int(t.height() * 0.55), int(t.width() * 0.8)));
        p.drawText(t, Qt::AlignCenter, QString(QChar(word[i])));
        // Back to no pen, so the following shapes are drawn without an outline.
        p.setPen(Qt::NoPen);
    }
    // Keyboard.
    p.setBrush(kKeyboard);
    p.drawRoundedRect(R(0.20, 0.66, 0.60, 0.06), 4, 4);
    p.setBrush(kKeyboardKeys);
    // Two rows of twelve keys at a pitch of 0.048 across and 0.026 down.
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 12; ++k)
            p.drawRect(R(0.215 + k * 0.048, 0.668 + row * 0.026, 0.04, 0.02));
    // The child: head, hair, body and arms reaching for the keys.
    p.setBrush(kChildShirt);
    p.drawRoundedRect(R(0.30, 0.80, 0.40, 0.20), 30, 30);
    p.setBrush(kChildSkin);
    p.drawEllipse(R(0.38, 0.58, 0.24, 0.26));
    p.setBrush(kChildHair);
    // Qt angles are in sixteenths of a degree, so 0 to 180*16 is the upper half: hair over the top
    // of the head.
    p.drawChord(R(0.37, 0.56, 0.26, 0.22), 0, 180 * 16);
    // Arms are thick, round-capped lines in skin colour, 4% of the width.
    p.setPen(QPen(kChildSkin, w * 0.04, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0.33 * w, 0.86 * h), QPointF(0.36 * w, 0.72 * h));
    p.drawLine(QPointF(0.67 * w, 0.86 * h), QPointF(0.64 * w, 0.72 * h));
    // Restores the translation, pen and brush for the caller.
    p.restore();
}

void paintCornerBlocks(BgPainter& bp) {
    bp.cornerBlocks("ABC1", 130, 130, 50, 50);
}

ScreenDesign mainMenuDesign() {
    ScreenDesign d;
    d.name = "frmMain";
    d.labels = {
        wrongres(),  // under the hot areas: the menu keeps working while it shows
        hotArea(mainMenuCtl::kAbc, {5280, 1920, 3615, 855}),
        hotArea(mainMenuCtl::kWords, {5280, 2880, 3495, 855}),
        hotArea(mainMenuCtl::kRead, {5280, 3840, 3735, 735}),
        hotArea(mainMenuCtl::kSpell, {5280, 4800, 3495, 735}),
        hotArea(mainMenuCtl::kCreate, {5280, 5760, 3495, 735}),
        hotArea(mainMenuCtl::kHelp, {5280, 7680, 3255, 735}),
        hotArea(mainMenuCtl::kQuit, {5280, 8640, 3495, 735}),
    };
    d.background = [](BgPainter& bp) {
        bp.ground();
        paintMenu(bp, {4680, 360, 4920, 9480}, {4680, 360, 4920, 960},
                  {{mainMenuCtl::kAbc, "Abc123"},
                   {mainMenuCtl::kWords, "Words"},
                   {mainMenuCtl::kRead, "Reading"},
                   {mainMenuCtl::kSpell, "Spelling"},
                   {mainMenuCtl::kCreate, "Create"},
                   {mainMenuCtl::kHelp, "Help"},
                   {mainMenuCtl::kQuit, "Quit"}});
        // The child picture stands right of the menu panel, which ends at 9600.
        paintChildAtComputer(bp, bp.big({10200, 1200, 8100, 11400}));
    };
    return d;
}

ScreenDesign abcMenuDesign() {
    ScreenDesign d;
    d.name = "frmABC";
    d.labels = {
        hotArea(abcMenuCtl::kRandomLetters, {5400, 4080, 8415, 975}),
        hotArea(abcMenuCtl::kAlphabet, {5280, 5280, 7095, 855}),
        hotArea(abcMenuCtl::kPlayAlphabet, {5400, 6600, 7335, 855}),
        hotArea(abcMenuCtl::kSingAlphabet, {5400, 7680, 7335, 975}),
        hotArea(abcMenuCtl::kNumbers, {5400, 9000, 7215, 855}),
        hotArea(abcMenuCtl::kCounting, {5400, 10080, 7215, 975}),
        hotArea(abcMenuCtl::kExit, {5520, 11280, 4575, 1095}),
    };
    d.background = [](BgPainter& bp) {
        bp.ground();
        paintCornerBlocks(bp);
        paintMenu(bp, {4680, 1560, 9840, 11280}, {4680, 1560, 9840, 1080},
                  {{abcMenuCtl::kRandomLetters, "Random Letters"},
                   {abcMenuCtl::kAlphabet, "Alphabet"},
                   {abcMenuCtl::kPlayAlphabet, "Play Alphabet"},
                   {abcMenuCtl::kSingAlphabet, "Sing Alphabet"},
                   {abcMenuCtl::kNumbers, "Numbers"},
                   {abcMenuCtl::kCounting, "Counting"},
                   {abcMenuCtl::kExit, "Exit"}});
        // Red band just below the title bar, which ends at 2640; it is painted after the menu so
        // it lies on the panel.
        const QRect bar = bp.big({4920, 2760, 9360, 1080});
        bp.p.fillRect(bar, kBandRed);
        bp.text(bar, "ABC 123", bp.fontForHeight(int(bar.height() * 0.5)), Qt::white);
    };
    return d;
}

ScreenDesign awardDesign() {
    ScreenDesign d;
    d.name = "frmAward";
    // One 500 ms timer, created with true.
    d.timers = {{"Timer1", {500}, true}};
    d.background = [](BgPainter& bp) {
        bp.ground();
        paintCornerBlocks(bp);
        const QRect title = bp.big({0, 360, 19110, 1200});
        bp.text(title, "Brainsprout", bp.fontForHeight(int(title.height() * 0.6)), Qt::white);
        const QRect panel = bp.big({3600, 3000, 11910, 8400});
        bp.panel(panel);
        const QColor colours[] = {kBlockRed, kBlockBlue, kBlockGreen, kBlockOrange, kBlockPurple};
        const QString lines[] = {"WELL", "DONE"};
        // One font for both lines, sized to 26% of the panel height.
        const QFont f = bp.fontForHeight(int(panel.height() * 0.26));
        const QFontMetrics fm(f);
        int c = 0;
        for (int li = 0; li < 2; ++li) {
            const QString& s = lines[li];
            // Each line is centred on the panel by its whole advance, then drawn letter by letter
            // so each letter can take its own colour.
            int x = panel.center().x() - fm.horizontalAdvance(s) / 2;
            // Baselines sit at 43% and 83% of the panel height.
            const int y = panel.top() + panel.height() * (li == 0 ? 43 : 83) / 100;
            bp.p.setFont(f);
            for (QChar ch : s) {
                // c runs on across both lines: W, E, L and L take the first four colours, D the
                // fifth, and O starts again at the first.
                bp.p.setPen(colours[c++ % 5]);
                bp.p.drawText(x, y, QString(ch));
                x += fm.horizontalAdvance(ch);
            }
        }
    };
    return d;
}

}  // namespace bs
