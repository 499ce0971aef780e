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
#include "layouts/Palette.h"
#include "platform/Controls.h"

namespace bs {

class BgPainter;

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
// A label of black text on `back`, in one place given in 1280x1024 twips (the smaller
// editions scale it).
LabelDef textLabel(const QString& name, const Twips& place, PerEdition<QString> caption,
                   PerEdition<FontDef> font, quint32 back, bool visible = true);
// The label with a border, with another text colour, with a tooltip.
LabelDef bordered(LabelDef d);
LabelDef withFore(LabelDef d, quint32 fore);
LabelDef withTip(LabelDef d, const QString& tip);
// The fonts of the three editions.
inline PerEdition<FontDef> editionFonts(FontDef big, FontDef mid, FontDef small) {
    return {big, mid, small};
}
// A font whose size the smaller windows scale with the window (to the nearest quarter
// point, as the font sizes of the designs go).
PerEdition<FontDef> scaledFont(const char* family, double points, bool bold = false);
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
