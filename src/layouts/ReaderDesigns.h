#pragma once
// Designs of the story reader's screens: its menu, the four reading screens and the
// more-pages notice. Every screen names its controls here, once.

#include "layouts/Design.h"

namespace bs {

// The page view every reading screen shares: the page picture and the sentence under it.
namespace pageViewCtl {
inline const QString kPicture = QStringLiteral("Image1");
inline const QString kText = QStringLiteral("Label2");
}  // namespace pageViewCtl

// The sentence label of the page view (its caption starts as one blank).
LabelDef pageTextLabel();

}  // namespace bs
