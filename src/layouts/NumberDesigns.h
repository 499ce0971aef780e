#pragma once
// Designs of the numbers game, its automatic numbers and the counting screen.

#include "layouts/Design.h"

namespace bs {

ScreenDesign numbersDesign();      // frmABCnum
ScreenDesign numbersAutoDesign();  // frmABCnumA
ScreenDesign countingDesign();     // frmABCcount

// The counting tiles Lbl1 .. Lbl30.
inline constexpr int kCountingTiles = 30;
QString countingTileName(int n);
// A tile's colour (&H00BBGGRR&), chosen by the last digit of its number.
quint32 countingTileColour(int n);

}  // namespace bs
