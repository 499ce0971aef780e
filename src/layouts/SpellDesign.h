#pragma once
// Design of the spelling screen: the title over the painted word SPELLING, the word's
// picture and video in the black frame, the spelling line and the shown word under it, the
// hot areas over the painted buttons with the overlays that stand in for them while the
// screen spells by itself or a video plays, the row of setting buttons with their inactive
// copies, the level row with its indicators and copies, the notices, the delete prompt and
// the four timers.

#include <array>

#include "layouts/Design.h"

namespace bs {

// Every control of the screen, named once.
namespace spellCtl {
inline const QString kLine = QStringLiteral("Label1");      // the spelling line
inline const QString kShowWord = QStringLiteral("Label2");  // "*": show the word
inline const QString kSayAgain = QStringLiteral("Label3");  // Enter: say it again
inline const QString kLeave = QStringLiteral("Label4");     // Esc
inline const QString kPrevious = QStringLiteral("Label5");  // "-"
inline const QString kNext = QStringLiteral("Label6");      // "+"
inline const QString kDelete = QStringLiteral("Label7");    // "]": the delete prompt
inline const QString kChoose = QStringLiteral("Label8");    // "/": the word chooser
inline const QString kTitle = QStringLiteral("Label10");
inline const QString kHint = QStringLiteral("Hint");
inline const QString kHelp = QStringLiteral("Help");  // the whole word, shown on request
inline const QString kNoword = QStringLiteral("Noword");
inline const QString kPicture = QStringLiteral("Image1");
inline const QString kPlayer = QStringLiteral("MediaPlayer1");
inline const QString kLevelName = QStringLiteral("Levelname");

inline const QString kVideoOn = QStringLiteral("Videon");
inline const QString kVideoOff = QStringLiteral("Videoff");
inline const QString kUpper = QStringLiteral("Uppercase");
inline const QString kLower = QStringLiteral("Lowercase");
inline const QString kFriendsOn = QStringLiteral("Kidon");
inline const QString kFriendsOff = QStringLiteral("Kidoff");
inline const QString kAutoOne = QStringLiteral("AutoSpell1");
inline const QString kAutoAll = QStringLiteral("AutoSpell");
inline const QString kAutoOff = QStringLiteral("AutoOff");
inline const QString kVideoOnCopy = QStringLiteral("videondummy");
inline const QString kVideoOffCopy = QStringLiteral("videoffdummy");
inline const QString kUpperCopy = QStringLiteral("uppercasedummy");
inline const QString kLowerCopy = QStringLiteral("lowercasedummy");
inline const QString kFriendsOnCopy = QStringLiteral("Kidondummy");
inline const QString kFriendsOffCopy = QStringLiteral("Kidoffdummy");

// The overlays over the painted buttons.
inline const QString kHideQuit = QStringLiteral("HideQuit");
inline const QString kHideAgain = QStringLiteral("HideAgain");
inline const QString kHideHelp = QStringLiteral("HideHelp");
inline const QString kHideLast = QStringLiteral("HideLast");
inline const QString kHideDelete = QStringLiteral("HideLabel7");
inline const QString kHideChoose = QStringLiteral("Hidechooseword");
inline const QString kVideoWait = QStringLiteral("VideoWait");
inline const QString kVideoAuto = QStringLiteral("VideoAuto");

// The delete prompt.
inline const QString kDeletePrompt = QStringLiteral("Wordel");
inline const QString kDeleteYes = QStringLiteral("Wordelyes");
inline const QString kDeleteNo = QStringLiteral("Wordelno");
inline const QString kNotDeletable = QStringLiteral("WordNo");

inline const QString kSayTimer = QStringLiteral("Timer1");
inline const QString kPraiseTimer = QStringLiteral("Timer2");
inline const QString kNextTimer = QStringLiteral("Timer3");
inline const QString kAutoTimer = QStringLiteral("Timer4");

// The levels of the level row: 0 (ALL), then 3 to 10.
inline constexpr std::array<int, 9> kLevels{0, 3, 4, 5, 6, 7, 8, 9, 10};
// "Levelall", "Level3" ... "Level10".
QString levelButton(int level);
// The light-green indicator of the current level, "Levelallon", "Level3on" ...
QString levelIndicator(int level);
// The inactive copies: grey over the buttons, green over the indicators.
QString levelGreyCopy(int level);
QString levelGreenCopy(int level);
}  // namespace spellCtl

ScreenDesign spellDesign();
// The text of the notice "No more words for this Level" in an edition.
QString nowordText(Edition e);
// The controls that carry no tooltip in an edition (the design gives every edition's tips).
QStringList untippedControls(Edition e);

}  // namespace bs
