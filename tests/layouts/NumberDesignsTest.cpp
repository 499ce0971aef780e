// The numbers and counting designs fit together in every edition: nothing leaves the
// window, and no control covers another (the speed row, the digit box, the help caption,
// the tiles and the hot areas over the buttons).

#include <gtest/gtest.h>

#include "layouts/NumberDesigns.h"
#include "support/Printers.h"

namespace bs {
namespace {

QRect at(const ScreenDesign& d, const QString& label, Edition e) {
    const LabelDef* l = d.label(label);
    if (!l) throw std::runtime_error("no label " + label.toStdString());
    return toPixels(placeFor(l->place, e));
}

// Labels that may share their place: a speed choice and its indicator lie on one another,
// and the tiles of the 800x600 grid overlap a little as designed.
QString group(const QString& name) {
    if (name.startsWith("speed")) return "speed";
    if (name.startsWith("Lbl")) return "tile";
    return name;
}

TEST(NumberDesigns, ControlsFitTheWindowAndKeepClearOfEachOther) {
    for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
        const QRect window(QPoint(0, 0), windowPixels(e));
        for (const ScreenDesign& d : {numbersDesign(), numbersAutoDesign(), countingDesign()}) {
            for (const LabelDef& l : d.labels) {
                const QRect r = at(d, l.name, e);
                if (r.isEmpty()) continue;  // a state label: never shown
                const std::string where = d.name.toStdString() + " " + l.name.toStdString() +
                                          " in edition " + std::to_string(int(e));
                EXPECT_TRUE(window.contains(r)) << where;
                for (const LabelDef& other : d.labels) {
                    if (group(other.name) == group(l.name)) continue;
                    EXPECT_FALSE(r.intersects(at(d, other.name, e)))
                        << where << " over " << other.name.toStdString();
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
