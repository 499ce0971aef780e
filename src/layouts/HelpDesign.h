#pragma once
// Design of the help screen: descriptions of each area with its shortcut button, the US/UK
// English choice, the web links and the read-me button.

#include "layouts/Design.h"

namespace bs {

// siteHost: the host name of the product web site, shown over the row of web links.
ScreenDesign helpDesign(const QString& siteHost);

// The brown-framed boxes of the picture (1280x1024 places): two rows behind the US/UK
// English choice, and a strip behind the row of web links.
inline constexpr Twips kHelpAccentBox{14160, 960, 4320, 2160};
inline constexpr Twips kHelpLinkStrip{4080, 11760, 9960, 1560};

}  // namespace bs
