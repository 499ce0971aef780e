#pragma once
// Designs of Random Letters, its automatic letter show and the typing test, in upper and
// lower case: one picture (a row of yellow buttons under the title) in three variants.

#include "layouts/Design.h"

namespace bs {

// Controls of Random Letters, its letter show and the typing test.
namespace randomCtl {
inline const QString kLetter = QStringLiteral("Label2");    // the big letter
inline const QString kShowStep = QStringLiteral("Label3");  // the letter show: tick counter
inline const QString kHelpLine = QStringLiteral("Help");
inline const QString kHelpArea = QStringLiteral("lblHelp");
inline const QString kAgain = QStringLiteral("LblAgain");
inline const QString kCaseSwitch = QStringLiteral("Label3");
inline const QString kExit = QStringLiteral("Label1");
inline const QString kShow = QStringLiteral("Label4");       // Random Letters: to the letter show
inline const QString kTest = QStringLiteral("testletters");  // Random Letters: to the typing test
inline const QString kFriendsOff = QStringLiteral("Kidoff");
inline const QString kFriendsOn = QStringLiteral("kidon");
inline const QString kTimer = QStringLiteral("Timer1");
}  // namespace randomCtl

// frmABCrsuc (upper) / frmABCrslc (lower).
ScreenDesign randomLettersDesign(bool upper);
// frmABCrsucA / frmABCrslcA: the picture of Random Letters of the same case.
ScreenDesign letterShowDesign(bool upper);
// frmABCrsuctU / frmABCrsuctL.
ScreenDesign typingTestDesign(bool upper);

}  // namespace bs
