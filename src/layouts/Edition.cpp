/*
 * Holds the three editions' program files and sizes, and turns twip places into each edition's
 * pixels. editionInfo indexes kEditions by the enum's value, so the entries must stay in the order
 * E1280, E1024, E800.
 */
#include "layouts/Edition.h"

#include <array>
#include <cmath>

namespace bs {

namespace {
const std::array<EditionInfo, 3> kEditions{{
    {Edition::E1280,
     "brsprout2",
     "talemill3",
     "c:\\twdemo\\brsprout2.exe",
     "C:\\twdemo\\talemill3.exe",
     {1280, 1024},
     {19110, 14880}},
    {Edition::E1024,
     "brsprout1",
     "talemill2",
     "c:\\twdemo\\brsprout1.exe",
     "C:\\twdemo\\talemill2.exe",
     {1024, 768},
     {15270, 11145}},
    {Edition::E800,
     "brsprout",
     "talemill1",
     "c:\\twdemo\\brsprout.exe",
     "C:\\twdemo\\talemill1.EXE",
     {800, 600},
     {11910, 8625}},
}};
}  // namespace

const EditionInfo& editionInfo(Edition e) {
    return kEditions[size_t(e)];
}

QRect toPixels(const Twips& t) {
    return {twipsToPixels(t.left), twipsToPixels(t.top), twipsToPixels(t.width),
            twipsToPixels(t.height)};
}

// At 15 twips a pixel, rounded, the 1280 window of 19110x14880 twips becomes 1274x992 pixels.
QSize windowPixels(Edition e) {
    const QSize t = editionInfo(e).windowTwips;
    return {twipsToPixels(t.width()), twipsToPixels(t.height())};
}

// Scales by the ratio of window twips. For E1024, left 8280 x 15270/19110 gives 6616, and top 3840
// x 11145/14880 gives 2876.
Twips scaleFromBig(const Twips& t, Edition e) {
    if (e == Edition::E1280) return t;
    const QSize big = editionInfo(Edition::E1280).windowTwips;
    const QSize to = editionInfo(e).windowTwips;
    const double sx = double(to.width()) / big.width();
    const double sy = double(to.height()) / big.height();
    return {int(std::lround(t.left * sx)), int(std::lround(t.top * sy)),
            int(std::lround(t.width * sx)), int(std::lround(t.height * sy))};
}

// An explicit mid or small place wins. Otherwise the big place is scaled, and E1280 gets it
// unchanged.
Twips placeFor(const PerEdition<Twips>& p, Edition e) {
    if (e == Edition::E1024 && p.mid) return *p.mid;
    if (e == Edition::E800 && p.small) return *p.small;
    return scaleFromBig(p.big, e);
}

}  // namespace bs
