/*
 * Builds LabelDef values for the design tables and finds labels and pictures by name. captionLabel
 * fills the caption fields, and textLabel narrows it to one 1280 place with black text. bordered,
 * withFore and withTip each take a label by value and return it changed, so calls can be nested.
 */
#include "layouts/Design.h"

#include <cmath>

namespace bs {

// Only the big place is required; a missing mid or small place leaves placeFor to scale the big
// one.
LabelDef hotArea(const QString& name, const Twips& big, std::optional<Twips> mid,
                 std::optional<Twips> small) {
    LabelDef d;
    d.name = name;
    d.place = {big, mid, small};
    d.transparent = true;
    return d;
}

// Hidden and not clickable, so it serves only to hold its caption.
LabelDef stateLabel(const QString& name, const QString& design) {
    LabelDef d;
    d.name = name;
    d.caption = {design};
    d.visible = false;
    d.clickable = false;
    return d;
}

LabelDef captionLabel(const QString& name, const PerEdition<Twips>& place,
                      PerEdition<QString> caption, PerEdition<FontDef> font, quint32 fore,
                      quint32 back) {
    LabelDef d;
    d.name = name;
    d.place = place;
    d.caption = std::move(caption);
    d.font = std::move(font);
    d.fore = fore;
    d.back = back;
    return d;
}

LabelDef textLabel(const QString& name, const Twips& place, PerEdition<QString> caption,
                   PerEdition<FontDef> font, quint32 back, bool visible) {
    LabelDef d = captionLabel(name, {place}, std::move(caption), std::move(font), kBlack, back);
    d.visible = visible;
    return d;
}

LabelDef bordered(LabelDef d) {
    d.border = true;
    return d;
}

LabelDef withFore(LabelDef d, quint32 fore) {
    d.fore = fore;
    return d;
}

LabelDef withTip(LabelDef d, const QString& tip) {
    d.tooltip = tip;
    return d;
}

PerEdition<FontDef> scaledFont(const char* family, double points, bool bold) {
    auto at = [&](double scale) {
        // Rounds to the nearest quarter point: 14.25 points give 14.25, 11 (14.25 x 0.78 x 4 =
        // 44.46, rounds to 44) and 8.5 (34.2 rounds to 34).
        return FontDef{family, std::round(points * scale * 4) / 4, bold};
    };
    return {at(1.0), at(0.78), at(0.6)};
}

LabelDef hiddenCaption(const QString& name, const QString& text, const PerEdition<Twips>& place,
                       const PerEdition<FontDef>& font) {
    LabelDef d = captionLabel(name, place, {text}, font, kButtonText, kHighlightText);
    d.align = Align::Center;
    d.visible = false;
    d.clickable = false;
    return d;
}

// A linear search that returns the first label with that name, or nullptr. The pointer stays valid
// only while labels is not changed.
const LabelDef* ScreenDesign::label(const QString& n) const {
    for (const auto& l : labels)
        if (l.name == n) return &l;
    return nullptr;
}

const PictureDef* ScreenDesign::picture(const QString& n) const {
    for (const auto& p : pictures)
        if (p.name == n) return &p;
    return nullptr;
}

}  // namespace bs
