#pragma once
// The speed selector of the timed screens: four choices (Normal, Slow 1, 2, 3) in one row,
// each with a light-green indicator in its place that shows the chosen one.

#include <QString>
#include <vector>

#include "layouts/Design.h"

namespace bs {

namespace speedCtl {
inline constexpr int kChoiceCount = 4;
// The label of choice k (0 Normal, 1..3 Slow 1..3), "speednormal" ...
QString choice(int k);
// Its indicator, "speednormalon" ...
QString indicator(int k);
}  // namespace speedCtl

// Label definitions of a selector whose Normal choice is at `first`; the others follow
// `spacing` twips apart (scaled like the places in the smaller editions unless given).
std::vector<LabelDef> speedSelectorLabels(const PerEdition<Twips>& first,
                                          PerEdition<int> spacing = {1200},
                                          PerEdition<FontDef> font = {{"Arial", 12, true}});

}  // namespace bs
