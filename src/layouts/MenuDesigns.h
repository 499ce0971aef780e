#pragma once
// Designs of the main menu, the ABC 123 menu and the award screen.

#include "layouts/Design.h"

namespace bs {

ScreenDesign mainMenuDesign();
ScreenDesign abcMenuDesign();
ScreenDesign awardDesign();

// The painted picture of a child at a computer (main menu).
void paintChildAtComputer(BgPainter& bp, const QRect& r);
// The four coloured letter blocks of the ABC pictures, one in each corner.
void paintCornerBlocks(BgPainter& bp);

}  // namespace bs
