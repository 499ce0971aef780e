#pragma once
// Designs of the numbers game, its automatic numbers and the counting screen.

#include "layouts/Design.h"

namespace bs {

// Controls of the numbers game, its automatic numbers and the counting screen.
namespace numberCtl {
inline const QString kNumber = QStringLiteral("Label2");        // the big number shown
inline const QString kAutoStep = QStringLiteral("Label3");      // automatic numbers: tick counter
inline const QString kCountPending = QStringLiteral("Label3");  // counting: "1" until it starts
inline const QString kCountStep = QStringLiteral("Label5");     // counting: tick counter
inline const QString kCountAgain = QStringLiteral("Label2");    // counting: start again
inline const QString kHelpLine = QStringLiteral("Help");
inline const QString kHelpArea = QStringLiteral("lblHelp");
inline const QString kAgain = QStringLiteral("LblAgain");
inline const QString kExit = QStringLiteral("Label1");
inline const QString kAuto = QStringLiteral("Label4");        // the game: to the automatic numbers
inline const QString kCountStart = QStringLiteral("Label4");  // counting: start (as Enter does)
inline const QString kTimer = QStringLiteral("Timer1");
}  // namespace numberCtl

ScreenDesign numbersDesign();      // frmABCnum
ScreenDesign numbersAutoDesign();  // frmABCnumA
ScreenDesign countingDesign();     // frmABCcount

// The counting tiles Lbl1 .. Lbl30.
inline constexpr int kCountingTiles = 30;
QString countingTileName(int n);
// A tile's colour (&H00BBGGRR&), chosen by the last digit of its number.
quint32 countingTileColour(int n);

}  // namespace bs
