// Every caption of every screen of both programs, in every edition, fits its label in its design
// font: one line for each line the caption breaks into, each no wider than the label.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <set>

#include "layouts/Design.h"
#include "support/SimApp.h"

namespace bs::test {
namespace {

struct Overflow {
    const char* screen;
    const char* label;
    Edition edition;
};

// Where a design's own place is smaller than its caption, as the design has it: each such
// case is named here, with its edition. There is none today.
const std::vector<Overflow> kDesignOverflows = {};

bool accepted(const QString& screen, const QString& label, Edition e) {
    for (const Overflow& o : kDesignOverflows)
        if (screen == o.screen && label == o.label && e == o.edition) return true;
    return false;
}

TEST(CaptionFit, EveryCaptionOfEveryScreenFitsItsLabelInEveryEdition) {
    int checked = 0;
    std::set<QString> screens;
    for (const Program* program : {&mainProgram(), &readerProgram()})
        for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
            SimApp s({.edition = e, .program = program});
            for (const QString& name : s.app().screenNames())
                screens.insert(program->name + "/" + name);
            for (const QString& name : s.app().screenNames()) {
                Screen* screen = s.app().find(name);
                const ScreenDesign& d = screen->design();
                for (const LabelDef& l : d.labels) {
                    const QString caption = valueFor(l.caption, e);
                    if (caption.trimmed().isEmpty() || l.autoSize) continue;
                    const QFontMetrics fm(makeFont(valueFor(l.font, e)));
                    const QRect box = toPixels(placeFor(l.place, e));
                    if (box.isEmpty()) continue;  // a state label: never seen
                    const int inset = l.border ? 2 : 0;
                    const QRect r = box.adjusted(inset, inset, -inset, -inset);
                    const QStringList lines = wrapCaption(caption, fm, r.width());
                    int widest = 0;
                    for (const QString& line : lines)
                        widest = std::max(widest, fm.horizontalAdvance(line.trimmed()));
                    const bool fits =
                        int(lines.size()) * fm.height() <= r.height() && widest <= r.width();
                    ++checked;
                    EXPECT_TRUE(fits || accepted(d.name, l.name, e))
                        << d.name.toStdString() << " " << l.name.toStdString() << " in edition "
                        << int(e) << ": " << lines.size() << " lines of " << fm.height()
                        << " px, widest " << widest << " px, in " << r.width() << "x" << r.height()
                        << " (\"" << caption.toStdString() << "\")";
                }
            }
        }
    // Every screen of both programs was looked at, and more than a few captions of each
    // (the pickers and the flash-word screens carry only a handful each).
    EXPECT_GE(screens.size(), 30u);
    EXPECT_GT(checked, 30 * int(screens.size()));
}

}  // namespace
}  // namespace bs::test
