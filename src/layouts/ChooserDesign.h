#pragma once
// Design of the spelling screen's word chooser: the five-column list of the database's
// words, the five tool buttons around it (add to MY Database, clear MY Database, sort
// alphabetically, sort by length, mix), the prompt that asks before MY Database is cleared,
// and the two notices of a full list. They lie in front of the screen's other controls.

#include "layouts/Design.h"

namespace bs {

namespace chooserCtl {
inline const QString kList = QStringLiteral("List1");
inline const QString kAddToMy = QStringLiteral("AddMyData");
inline const QString kClearMy = QStringLiteral("ClearMyData");
inline const QString kSortAlphabetically = QStringLiteral("Label9");
inline const QString kSortByLength = QStringLiteral("Lengthword");
inline const QString kMix = QStringLiteral("Mixwords");
// The prompt before MY Database is cleared, and its answers.
inline const QString kClearPrompt = QStringLiteral("MYdel");
inline const QString kClearYes = QStringLiteral("MYdelyes");
inline const QString kClearNo = QStringLiteral("MYdelno");
// "MY DATABASE IS FULL" and "Words Data base is full!!".
inline const QString kMyFull = QStringLiteral("Noroom");
inline const QString kListFull = QStringLiteral("datafull");
}  // namespace chooserCtl

// The chooser's list and its tools: shown and hidden together.
const std::vector<QString>& chooserControls();

// Tools whose colour differs in an edition (a design gives a label one colour for all).
std::vector<std::pair<QString, quint32>> chooserColours(Edition e);

// Adds the chooser's controls to the spelling screen's design.
void addChooserDesign(ScreenDesign& d);

}  // namespace bs
