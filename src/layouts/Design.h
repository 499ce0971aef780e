#pragma once
// A screen's design as data: its labels (captions, places per edition, fonts, colours),
// its timers and the painter of its background picture. The screen machinery builds the
// window from this at every load, so controls always start from their design state.

#include <QString>
#include <functional>
#include <vector>

#include "layouts/Edition.h"
#include "platform/Controls.h"

namespace bs {

class BgPainter;

// Colours of the designs (&H00BBGGRR&).
inline constexpr quint32 kButtonFace = 0x8000000F;
inline constexpr quint32 kButtonText = 0x80000012;
inline constexpr quint32 kHighlightText = 0x8000000E;
inline constexpr quint32 kWhite = 0x00FFFFFF;
inline constexpr quint32 kBlack = 0x00000000;
inline constexpr quint32 kRed = 0x000000FF;
inline constexpr quint32 kBlue = 0x00FF0000;
inline constexpr quint32 kLightGreen = 0x0080FF80;

struct LabelDef {
    QString name;
    PerEdition<Twips> place;
    PerEdition<QString> caption;
    PerEdition<FontDef> font{};
    quint32 fore = kButtonText;
    quint32 back = kButtonFace;
    bool transparent = false;
    bool border = false;
    Align align = Align::Left;
    bool visible = true;
    bool autoSize = false;
    QString tooltip;
    bool clickable = true;
};

// A transparent click area over a painted button.
LabelDef hotArea(const QString& name, const Twips& big, std::optional<Twips> mid = {},
                 std::optional<Twips> small = {});
// A hidden label holding a piece of screen state in its caption.
LabelDef stateLabel(const QString& name, const QString& design);
// A hidden caption centred in a white box, which the screen shows when it has something
// to tell (a help line, the closing words of a song).
LabelDef hiddenCaption(const QString& name, const QString& text, const PerEdition<Twips>& place,
                       const PerEdition<FontDef>& font);

struct TimerDef {
    QString name;
    PerEdition<int> interval;
    bool enabled = false;
};

// Paints a background picture. It may run on a helper thread while the window is made, so
// it draws from the design's own data only (no screen state, no widgets).
using BackgroundFn = std::function<void(BgPainter&)>;

struct ScreenDesign {
    QString name;
    std::vector<LabelDef> labels;
    std::vector<TimerDef> timers;
    BackgroundFn background;
    QString caption = QStringLiteral("Brainsprout v2.19");
    // Whether the user may drag the window away from the centre of the screen.
    bool movable = true;

    const LabelDef* label(const QString& n) const;
};

}  // namespace bs
