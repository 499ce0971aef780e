// The numbers and counting designs fit together in every edition: nothing leaves the
// window, and the speed row keeps clear of the digit box, the tiles and the buttons.

#include <gtest/gtest.h>

#include "layouts/NumberDesigns.h"

namespace bs {
namespace {

QRect at(const ScreenDesign& d, const QString& label, Edition e) {
    const LabelDef* l = d.label(label);
    if (!l) throw std::runtime_error("no label " + label.toStdString());
    return toPixels(placeFor(l->place, e));
}

bool isSpeedLabel(const QString& name) {
    return name.startsWith("speed");
}

TEST(NumberDesigns, ControlsFitTheWindowAndTheSpeedRowKeepsClear) {
    for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
        const QRect window(QPoint(0, 0), windowPixels(e));
        for (const ScreenDesign& d : {numbersDesign(), numbersAutoDesign(), countingDesign()}) {
            for (const LabelDef& l : d.labels) {
                const QRect r = at(d, l.name, e);
                if (r.isEmpty()) continue;  // a state label: never shown
                EXPECT_TRUE(window.contains(r))
                    << d.name.toStdString() << " " << l.name.toStdString() << " " << int(e);
                if (!isSpeedLabel(l.name)) continue;
                // Everything else a speed label could cover: digit box, tiles, hot areas, help.
                for (const LabelDef& other : d.labels) {
                    if (isSpeedLabel(other.name)) continue;
                    EXPECT_FALSE(r.intersects(at(d, other.name, e)))
                        << d.name.toStdString() << " " << l.name.toStdString() << " over "
                        << other.name.toStdString() << " in edition " << int(e);
                }
            }
        }
    }
}

TEST(NumberDesigns, TheAutomaticNumbersShowTheirDigitWhereTheGameDoes) {
    for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800})
        EXPECT_EQ(at(numbersDesign(), "Label2", e), at(numbersAutoDesign(), "Label2", e));
}

}  // namespace
}  // namespace bs
