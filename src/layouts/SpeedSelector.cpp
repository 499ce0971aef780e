/*
 * Builds the speed selector: a row of choice labels, then, over the same places, hidden green
 * indicator labels named like each choice with "on" added. Every label comes from one starting
 * place, stepped right per choice in each edition.
 */
#include "layouts/SpeedSelector.h"

#include <array>

namespace bs {

namespace {
// Indexed by choice number. choice() reads through at, so a number outside the array throws
// std::out_of_range.
const std::array<const char*, speedCtl::kChoiceCount> kChoices{"speednormal", "speedslow1",
                                                               "speedslow2", "speedslow3"};
const std::array<const char*, speedCtl::kChoiceCount> kChoiceCaptions{"  Normal ", "  Slow 1",
                                                                      "  Slow 2", "  Slow 3"};
const std::array<const char*, speedCtl::kChoiceCount> kIndicatorCaptions{"  Normal", "  Slow 1",
                                                                         "  Slow 2", "  Slow 3"};
}  // namespace

namespace speedCtl {

QString choice(int k) {
    return QString::fromLatin1(kChoices.at(size_t(k)));
}

QString indicator(int k) {
    return choice(k) + "on";
}

}  // namespace speedCtl

std::vector<LabelDef> speedSelectorLabels(const PerEdition<Twips>& first, PerEdition<int> spacing,
                                          PerEdition<FontDef> font) {
    std::vector<LabelDef> out;
    // The first pass makes the visible choices, the second the indicators, which are hidden and do
    // not take clicks.
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 4; ++k) {
            LabelDef d;
            PerEdition<Twips> place = first;
            // An edition without a place stays without one.
            auto shift = [&](std::optional<Twips>& t, std::optional<int> gap) {
                if (t) t->left += k * gap.value_or(0);
            };
            // Choice k moves k spacings right; e.g. k = 2 with spacing 1200 starts 2400 twips
            // right of the first.
            place.big.left += k * spacing.big;
            // A smaller edition without its own spacing uses the scaled big one.
            if (place.mid && !spacing.mid)
                spacing.mid = scaleFromBig({0, 0, spacing.big, 0}, Edition::E1024).width;
            if (place.small && !spacing.small)
                spacing.small = scaleFromBig({0, 0, spacing.big, 0}, Edition::E800).width;
            shift(place.mid, spacing.mid);
            shift(place.small, spacing.small);
            d.place = place;
            d.font = font;
            d.border = true;
            if (pass == 0) {
                d.name = speedCtl::choice(k);
                d.caption = {kChoiceCaptions[size_t(k)]};
            } else {
                d.name = speedCtl::indicator(k);
                d.caption = {kIndicatorCaptions[size_t(k)]};
                d.back = kLightGreen;
                d.visible = false;
                d.clickable = false;
            }
            out.push_back(d);
        }
    }
    return out;
}

}  // namespace bs
