#pragma once
// Designs of the main menu, the ABC 123 menu and the award screen.

#include <initializer_list>

#include "layouts/Design.h"

namespace bs {

ScreenDesign mainMenuDesign();
ScreenDesign abcMenuDesign();
ScreenDesign awardDesign();

// A painted menu item, drawn in the place of the hot area over it.
struct MenuItem {
    QString control;
    QString text;
};
// The white menu panel with the black title bar on top and the items in it, all in one
// letter size (that of the lowest item).
void paintMenu(BgPainter& bp, const Twips& panel, const Twips& title,
               std::initializer_list<MenuItem> items);

// The painted picture of a child at a computer (main menu).
void paintChildAtComputer(BgPainter& bp, const QRect& r);
// The four coloured letter blocks of the ABC pictures, one in each corner.
void paintCornerBlocks(BgPainter& bp);

}  // namespace bs
