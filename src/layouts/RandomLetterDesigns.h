#pragma once
// Designs of Random Letters, its automatic letter show and the typing test, in upper and
// lower case: one picture (a row of yellow buttons under the title) in three variants.

#include "layouts/Design.h"

namespace bs {

// frmABCrsuc (upper) / frmABCrslc (lower).
ScreenDesign randomLettersDesign(bool upper);
// frmABCrsucA / frmABCrslcA: the picture of Random Letters of the same case.
ScreenDesign letterShowDesign(bool upper);
// frmABCrsuctU / frmABCrsuctL.
ScreenDesign typingTestDesign(bool upper);

}  // namespace bs
