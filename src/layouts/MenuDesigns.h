#pragma once
// Designs of the main menu, the ABC 123 menu and the award screen.

#include <initializer_list>

#include "layouts/Design.h"

namespace bs {

// Controls of the main menu.
namespace mainMenuCtl {
inline const QString kResolutionNotice = QStringLiteral("wrongres");
inline const QString kAbc = QStringLiteral("lblABC");
inline const QString kWords = QStringLiteral("lblWords");
inline const QString kRead = QStringLiteral("lblRead");
inline const QString kSpell = QStringLiteral("lblSpell");
inline const QString kCreate = QStringLiteral("lblCreate");
inline const QString kHelp = QStringLiteral("lblHelp");
inline const QString kQuit = QStringLiteral("lblQuit");
}  // namespace mainMenuCtl

// Controls of the ABC 123 menu.
namespace abcMenuCtl {
inline const QString kRandomLetters = QStringLiteral("Label3");
inline const QString kAlphabet = QStringLiteral("Label2");
inline const QString kPlayAlphabet = QStringLiteral("Label4");
inline const QString kSingAlphabet = QStringLiteral("Label5");
inline const QString kNumbers = QStringLiteral("Label6");
inline const QString kCounting = QStringLiteral("Label7");
inline const QString kExit = QStringLiteral("Label1");
}  // namespace abcMenuCtl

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
