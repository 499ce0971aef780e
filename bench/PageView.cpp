#include "PageView.h"

#include "layouts/ReaderDesigns.h"

namespace bench {

std::vector<Area> readerPageView(int screenWidth) {
    const bs::Edition e = screenWidth >= 1280   ? bs::Edition::E1280
                          : screenWidth >= 1024 ? bs::Edition::E1024
                                                : bs::Edition::E800;
    std::vector<Area> out;
    for (const auto& place : {bs::pagePicturePlace(), bs::pageTextLabel().place}) {
        const QRect r = bs::toPixels(bs::placeFor(place, e));
        out.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return out;
}

}  // namespace bench
