#pragma once
// A screen's design as data: its labels (captions, places per edition, fonts, colours),
// picture boxes, text boxes, lists, buttons, video areas, its timers and the painter of its
// background picture. The screen machinery builds the window from this at every load, so controls
// always start from their design state.

#include <QString>
#include <functional>
#include <optional>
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
inline constexpr quint32 kWindowText = 0x80000008;
inline constexpr quint32 kWindowBack = 0x80000005;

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
    QString tooltip{};
    bool clickable = true;
};

// A transparent click area over a painted button.
LabelDef hotArea(const QString& name, const Twips& big, std::optional<Twips> mid = {},
                 std::optional<Twips> small = {});
// A hidden label holding a piece of screen state in its caption.
LabelDef stateLabel(const QString& name, const QString& design);
// A run of n blanks: captions push a sentence onto a line of its own with such runs.
inline QString blanks(int n) {
    return QString(n, ' ');
}
// A label that shows a caption in its font and colours; callers adjust the rest (border,
// visibility, tooltip) as their design says.
LabelDef captionLabel(const QString& name, const PerEdition<Twips>& place,
                      PerEdition<QString> caption, PerEdition<FontDef> font, quint32 fore,
                      quint32 back);
// A hidden caption centred in a white box, which the screen shows when it has something
// to tell (a help line, the closing words of a song).
LabelDef hiddenCaption(const QString& name, const QString& text, const PerEdition<Twips>& place,
                       const PerEdition<FontDef>& font);

// A picture box: a picture file stretched to its box, or at its own size from the top-left.
struct PictureDef {
    QString name;
    PerEdition<Twips> place;
    // false: drawn at its own size from the top-left corner, the box taking the picture's
    // size (PictureBox::setAutoSizeToPicture(false) keeps the box and clips instead)
    PerEdition<bool> stretch{true};
    bool visible = true;
    bool border = false;
    bool clickable = true;  // a click goes to Screen::onClick(name)
    QString tooltip{};
};

// A one-line text box.
struct TextBoxDef {
    QString name;
    PerEdition<Twips> place;
    PerEdition<FontDef> font{};
    quint32 fore = kWindowText;
    quint32 back = kWindowBack;
    Align align = Align::Left;
    bool readOnly = false;
    bool visible = true;
    int maxLength = 0;  // 0: no limit
    QString text{};
};

// A list box of one column, or of several through which the items flow top to bottom,
// then sideways.
struct ListBoxDef {
    QString name;
    PerEdition<Twips> place;
    PerEdition<FontDef> font{};
    quint32 fore = kWindowText, back = kWindowBack;
    int columns = 0;  // 0: one column; n: n visible columns, scrolled sideways
    bool visible = true;
};

struct ButtonDef {
    QString name;
    PerEdition<Twips> place;
    PerEdition<QString> caption;
    PerEdition<FontDef> font{};
    bool visible = true;
    bool enabled = true;
};

// A video area: the clip stretched to it, without controls.
struct MediaDef {
    QString name;
    PerEdition<Twips> place;
    bool visible = false;
};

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
    std::vector<PictureDef> pictures;
    std::vector<TextBoxDef> textBoxes;
    std::vector<ListBoxDef> lists;
    std::vector<ButtonDef> buttons;
    std::vector<MediaDef> players;
    // Controls raised above every other, in this order, once the window is built (a
    // control that lies over others lies in front).
    std::vector<QString> inFront;
    BackgroundFn background;
    // The window's title; empty: the program's caption.
    QString caption;
    // Whether the user may drag the window away from the centre of the screen.
    bool movable = true;
    // A window of its own size in twips where an edition gives one (else the edition's).
    PerEdition<std::optional<QSize>> windowTwips{};
    PerEdition<bool> minimiseBox{true};
    // false: the window goes where the window system puts a new window, not centred.
    PerEdition<bool> centred{true};

    const LabelDef* label(const QString& n) const;
    const PictureDef* picture(const QString& n) const;
};

}  // namespace bs
