#pragma once
// Design of the help screen: descriptions of each area with its shortcut button, the US/UK
// English choice, the web links and the read-me button.

#include "layouts/Design.h"

namespace bs {

// Controls of the help screen.
namespace helpCtl {
inline const QString kExit = QStringLiteral("Label2");
inline const QString kAbc = QStringLiteral("Label1");      // shortcut to ABC 123
inline const QString kWords = QStringLiteral("Label3");    // shortcut to the word lists
inline const QString kReading = QStringLiteral("Label4");  // starts the story reader
inline const QString kSpelling = QStringLiteral("Label5");
inline const QString kCreate = QStringLiteral("Label6");
inline const QString kUs = QStringLiteral("American");
inline const QString kUk = QStringLiteral("English");
inline const QString kUsOn = QStringLiteral("Aon");
inline const QString kUkOn = QStringLiteral("Eon");
inline const QString kReadMe = QStringLiteral("Read");
inline const QString kNoInternet = QStringLiteral("nointernet");
inline const QString kMembers = QStringLiteral("MemDown");
inline const QString kWordList = QStringLiteral("viewWords");
inline const QString kFreeWords = QStringLiteral("freeDown");
inline const QString kStories = QStringLiteral("Visittw");
}  // namespace helpCtl

// siteHost: the host name of the product web site, shown over the row of web links.
ScreenDesign helpDesign(const QString& siteHost);

// The brown-framed boxes of the picture (1280x1024 places): two rows behind the US/UK
// English choice, and a strip behind the row of web links.
inline constexpr Twips kHelpAccentBox{14160, 960, 4320, 2160};
inline constexpr Twips kHelpLinkStrip{4080, 11760, 9960, 1560};

}  // namespace bs
