// The designs of the word screens in each edition: every control inside its window, the
// status texts fitting their labels, no two click areas of a screen over each other.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "layouts/WordDesigns.h"
#include "shell/WebLink.h"
#include "support/Printers.h"
#include "words/DatabasePicker.h"
#include "words/FlashWords.h"

namespace bs::test {
namespace {

const Edition kEditions[] = {Edition::E1280, Edition::E1024, Edition::E800};

// The nine designs checked: the three pickers, the flash menu, the four flash show modes and the
// download screen for the site host.
std::vector<ScreenDesign> wordDesigns() {
    return {pickerDesign(Picker::Words),         pickerDesign(Picker::Spell),
            pickerDesign(Picker::Create),        flashMenuDesign(),
            flashShowDesign(flashShow::kAuto),   flashShowDesign(flashShow::kAutoLower),
            flashShowDesign(flashShow::kManual), flashShowDesign(flashShow::kManualLower),
            downloadWordsDesign(siteHost())};
}

TEST(WordDesigns, EveryControlLiesInItsWindow) {
    for (const ScreenDesign& d : wordDesigns())
        for (Edition e : kEditions) {
            // The window in pixels from 0,0; contains() needs each control to lie wholly inside
            // it.
            const QRect window(QPoint(0, 0), windowPixels(e));
            for (const LabelDef& l : d.labels) {
                SCOPED_TRACE(QString("%1.%2 in %3").arg(d.name, l.name).arg(int(e)).toStdString());
                const QRect r = toPixels(placeFor(l.place, e));
                if (r.isEmpty()) continue;  // a state label has no place
                EXPECT_TRUE(window.contains(r)) << r.x() << "," << r.y() << " " << r.width();
            }
            for (const PictureDef& p : d.pictures)
                EXPECT_TRUE(window.contains(toPixels(placeFor(p.place, e))))
                    << p.name.toStdString();
        }
}

TEST(WordDesigns, ClickAreasOfAScreenDoNotLieOverEachOther) {
    for (const ScreenDesign& d : wordDesigns())
        for (Edition e : kEditions) {
            std::vector<std::pair<QString, QRect>> areas;
            // Only transparent, clickable labels count as click areas, and the flash stage is left
            // out.
            for (const LabelDef& l : d.labels)
                if (l.transparent && l.clickable && l.name != flashCtl::kStage)
                    areas.push_back({l.name, toPixels(placeFor(l.place, e))});
            // Each pair is compared once (i < j), so n areas give n(n-1)/2 checks.
            for (size_t i = 0; i < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size(); ++j)
                    EXPECT_FALSE(areas[i].second.intersects(areas[j].second))
                        << d.name.toStdString() << " " << areas[i].first.toStdString() << " "
                        << areas[j].first.toStdString() << " in " << int(e);
        }
}

TEST(WordDesigns, TheLongestStatusTextsFitTheStatusLabels) {
    for (Picker p : {Picker::Words, Picker::Spell, Picker::Create}) {
        const ScreenDesign d = pickerDesign(p);
        const LabelDef* l = d.label(pickerCtl::kStatus1);
        ASSERT_NE(l, nullptr);
        for (Edition e : kEditions)
            for (const QString& text :
                 {picker::statusText(12, picker::kPieces), picker::statusText(999, picker::kPieces),
                  QStringLiteral("  IS FULL - NO ROOM. ")}) {
                SCOPED_TRACE(text.toStdString() + " in " + std::to_string(int(e)));
                const QFontMetrics fm(makeFont(valueFor(l->font, e)));
                // Each text must fit with 4 pixels to spare inside the label's width in every
                // edition.
                EXPECT_LE(fm.horizontalAdvance(text), toPixels(placeFor(l->place, e)).width() - 4);
            }
    }
}

}  // namespace
}  // namespace bs::test
