#include "layouts/ReaderDesigns.h"

namespace bs {

LabelDef pageTextLabel() {
    LabelDef d;
    d.name = pageViewCtl::kText;
    d.place = {
        {4440, 11400, 10335, 1335}, Twips{3120, 8760, 9135, 1095}, Twips{2880, 6840, 6255, 855}};
    d.caption = {QStringLiteral(" ")};
    d.font = {{"Arial", 27.75, true}, FontDef{"Arial", 24, true}, FontDef{"Arial", 18, true}};
    d.fore = kBlack;
    d.back = kHighlightText;
    d.clickable = false;
    return d;
}

}  // namespace bs
