#pragma once
// Designs of the story reader's screens: its start screen, its menu, the four reading
// screens and the more-pages notice. Every screen names its controls here, once.

#include "layouts/Design.h"

namespace bs {

namespace readerScreen {
inline const QString kStart = QStringLiteral("frmMain");
inline const QString kMenu = QStringLiteral("frmRead");
inline const QString kPageAuto = QStringLiteral("frmReadPA");
inline const QString kPageManual = QStringLiteral("frmReadPM");
inline const QString kWordAuto = QStringLiteral("frmReadWA");
inline const QString kWordManual = QStringLiteral("frmReadWM");
inline const QString kMore = QStringLiteral("frmReadEn");
}  // namespace readerScreen

// The pixel size the page pictures are made in: the 800x600 edition shows them at their own
// size in its frame (the larger editions stretch them to theirs).
inline constexpr int kStoryPictureWidth = 400;
inline constexpr int kStoryPictureHeight = 300;

// The caption of every window of the reader.
inline const QString kReaderCaption = QStringLiteral("Brainsprout Story");

// The menu: word or page reading, then automatic or manual.
namespace readMenuCtl {
inline const QString kWord = QStringLiteral("LblWord");
inline const QString kPage = QStringLiteral("LblPage");
inline const QString kQuit = QStringLiteral("LblQuit");
inline const QString kAuto = QStringLiteral("Label3");
inline const QString kManual = QStringLiteral("Label4");
inline const QString kCover = QStringLiteral("Label2");  // hides Auto and Manual
inline const QString kKind = QStringLiteral("Label5");   // readingKind
}  // namespace readMenuCtl

// The page view every reading screen shares: the page picture and the sentence under it.
namespace pageViewCtl {
inline const QString kPicture = QStringLiteral("Image1");
inline const QString kText = QStringLiteral("Label2");
}  // namespace pageViewCtl

// The rest of the reading screens.
namespace readingCtl {
inline const QString kTimer = QStringLiteral("Timer1");   // the schedule (the cues of a page)
inline const QString kTurner = QStringLiteral("Timer2");  // automatic word reading's page turner
inline const QString kTick = QStringLiteral("Label1");    // tickCounter
inline const QString kSlide = QStringLiteral("Slide");    // the page being read
inline const QString kTurn = QStringLiteral("Slide2");    // the page-turn request
inline const QString kQuit = QStringLiteral("Lquit");
inline const QString kEnter = QStringLiteral("Lenter");
inline const QString kEnterCover = QStringLiteral("hidenter");  // hides Enter to Continue
}  // namespace readingCtl

// readingKind of the menu.
inline constexpr int kNoReading = 0, kPageReading = 1, kWordReading = 2;
// Slide2 once the page has been turned: no page has this number.
inline constexpr int kTurnParked = 69;

// The sentence label of the page view (its caption starts as one blank).
LabelDef pageTextLabel();
// The page picture's box: its place per edition, stretched except in the 800x600 edition.
PerEdition<Twips> pagePicturePlace();

ScreenDesign readerStartDesign();
ScreenDesign readMenuDesign();
ScreenDesign pageAutoDesign();
ScreenDesign pageManualDesign();
ScreenDesign wordAutoDesign();
ScreenDesign wordManualDesign();
// siteHost: the product web site named on the notice.
ScreenDesign moreStoryDesign(const QString& siteHost);

// The painted buttons of the reading pictures (hot areas lie over them), and where the
// more-pages notice is painted.
PerEdition<Twips> exitButtonAuto();     // Esc to Exit of WordsAuto
PerEdition<Twips> enterButtonManual();  // Enter to Continue of WordsManual
PerEdition<Twips> exitButtonManual();   // Esc to Exit of WordsManual
PerEdition<Twips> moreNoticePlace();

}  // namespace bs
