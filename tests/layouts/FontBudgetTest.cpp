// The fonts of every screen of a program, all of which the program holds at once (each
// screen's window is made ahead), stay within the toolkit's font cache budget. Past that
// budget the cache starts a housekeeping timer that keeps waking an idle program: every
// distinct font costs the cache about 100 KB, twice over when it merges fallback fonts,
// and the timer starts once the fonts in use pass 4 MB.
#include <gtest/gtest.h>

#include <QFont>
#include <set>
#include <tuple>

#include "layouts/Design.h"
#include "support/SimApp.h"

namespace bs::test {
namespace {

// One cache entry of the toolkit per family, size, weight, slant and stretch (an underline
// is drawn over the same glyphs).
using FontKey = std::tuple<QString, int, int, bool, int>;

constexpr int kCacheBudgetKb = 4 * 1024;
constexpr int kEntryKb = 100;
// Room left for the program's own default font (message boxes, file choosers), which
// merges fallback fonts for any name a folder may have: two entries each.
constexpr int kDefaultFontEntries = 4;

TEST(FontBudget, EveryScreenFontOfAProgramFitsTheFontCacheBudgetTogether) {
    for (const Program* program : {&mainProgram(), &readerProgram()})
        for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
            SimApp s({.edition = e, .program = program});
            std::set<FontKey> fonts;
            auto add = [&](const PerEdition<FontDef>& def, const QString& where) {
                const QFont f = makeFont(valueFor(def, e));
                EXPECT_TRUE(f.styleStrategy() & QFont::NoFontMerging)
                    << where.toStdString() << ": a merging font is a second cache entry";
                fonts.insert({f.family(), f.pixelSize(), f.weight(), f.italic(), f.stretch()});
            };
            for (const QString& name : s.app().screenNames()) {
                const ScreenDesign& d = s.app().find(name)->design();
                for (const LabelDef& l : d.labels) add(l.font, d.name + " " + l.name);
                for (const TextBoxDef& t : d.textBoxes) add(t.font, d.name + " " + t.name);
                for (const ListBoxDef& l : d.lists) add(l.font, d.name + " " + l.name);
                for (const ButtonDef& b : d.buttons) add(b.font, d.name + " " + b.name);
            }
            const int usedKb = (int(fonts.size()) + kDefaultFontEntries) * kEntryKb;
            EXPECT_LT(usedKb, kCacheBudgetKb)
                << program->name.toStdString() << " edition " << int(e) << ": " << fonts.size()
                << " distinct fonts";
        }
}

}  // namespace
}  // namespace bs::test
