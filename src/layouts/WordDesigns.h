#pragma once
// Designs of the word screens: the three database pickers, the flash-word menu, the four
// flash-word shows and the download-more-words screen. Each family names its controls
// once, here; the screens use these names.

#include "layouts/Design.h"

namespace bs {

// ---- database pickers ----------------------------------------------------------------

namespace pickerCtl {
inline const QString kDatabase1 = QStringLiteral("lblSpell1");
inline const QString kDatabase2 = QStringLiteral("lblSpell2");
inline const QString kMyDatabase = QStringLiteral("lblSpellM");
inline const QString kQuit = QStringLiteral("lblQuit");
// The status labels beside the databases.
inline const QString kStatus1 = QStringLiteral("Label3w");
inline const QString kStatus2 = QStringLiteral("Label1w");
inline const QString kStatusM = QStringLiteral("Label1t");
}  // namespace pickerCtl

enum class Picker { Words, Spell, Create };
ScreenDesign pickerDesign(Picker p);

// ---- flash-word menu -----------------------------------------------------------------

namespace flashMenuCtl {
inline const QString kUpper = QStringLiteral("LblWord");
inline const QString kLower = QStringLiteral("LblPage");
inline const QString kQuit = QStringLiteral("LblQuit");
inline const QString kAuto = QStringLiteral("Label3");
inline const QString kManual = QStringLiteral("Label4");
// Covers the painted Auto and Manual until a case is chosen.
inline const QString kCover = QStringLiteral("Label2");
// caseMode: 0 none chosen, 1 lower case, 2 upper case.
inline const QString kCaseMode = QStringLiteral("Label5");
}  // namespace flashMenuCtl

ScreenDesign flashMenuDesign();

// ---- flash-word shows ----------------------------------------------------------------

namespace flashCtl {
inline const QString kTimer = QStringLiteral("Timer1");
inline const QString kExit = QStringLiteral("Label5");
inline const QString kBigWord = QStringLiteral("Label4");
inline const QString kUnderWord = QStringLiteral("Label2");
inline const QString kPicture = QStringLiteral("Image1");
inline const QString kTag = QStringLiteral("Label6");
inline const QString kWordsOnly = QStringLiteral("ShowText");
inline const QString kWordsOnlyOn = QStringLiteral("ShowTextGreen");
inline const QString kWithPictures = QStringLiteral("ShowBoth");
inline const QString kWithPicturesOn = QStringLiteral("ShowBothGreen");
// The word holder: the current word, trimmed, as stored.
inline const QString kHolder = QStringLiteral("Label3");
// The uncovered background of a manual show: a click on it is a step.
inline const QString kStage = QStringLiteral("Stage");
}  // namespace flashCtl

struct FlashLook {
    const char* name;
    bool manual;  // stepped by the user (no speed selector)
    bool lower;   // shows the words in lower case
};
ScreenDesign flashShowDesign(const FlashLook& look);
// The tooltips that differ from the 1280x1024 edition's: (control, tooltip; "" for none).
std::vector<std::pair<QString, QString>> flashEditionTooltips(const FlashLook& look, Edition e);
// The word holder is hidden in the 1280x1024 edition and shows in the smaller ones.
bool flashHolderShown(Edition e);

// ---- download-more-words -------------------------------------------------------------

namespace downloadCtl {
inline const QString kTitle = QStringLiteral("Label2");
inline const QString kTitleFor = QStringLiteral("Label3");
inline const QString kTitleFree = QStringLiteral("Label4");
inline const QString kInvitation = QStringLiteral("Label5");
inline const QString kNote = QStringLiteral("DescInternet");
inline const QString kViewWords = QStringLiteral("viewWords");
inline const QString kFreeWords = QStringLiteral("freeDown");
inline const QString kFreeStory = QStringLiteral("Visittw");
inline const QString kSite = QStringLiteral("TWsite");
inline const QString kNoInternet = QStringLiteral("nointernet");
inline const QString kEnter = QStringLiteral("Lenter");
inline const QString kQuit = QStringLiteral("Lquit");
}  // namespace downloadCtl

// siteHost: the host name of the product web site, shown in the texts.
ScreenDesign downloadWordsDesign(const QString& siteHost);
// The colour of the invitation's text, which differs by edition.
quint32 invitationColour(Edition e);

}  // namespace bs
