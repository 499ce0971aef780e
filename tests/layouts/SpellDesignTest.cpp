// The spelling screen's design in each edition: the two-line notices break where their
// runs of blanks mean them to, and the smallest edition's inactive copies carry the tooltips
// it gives them.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "layouts/SpellDesign.h"
#include "support/SimApp.h"
#include "words/SpellFixture.h"

namespace bs::test {
namespace {

using namespace spellCtl;

const char* editionName(Edition e) {
    switch (e) {
        case Edition::E1280:
            return "1280x1024";
        case Edition::E1024:
            return "1024x768";
        case Edition::E800:
            break;
    }
    return "800x600";
}

// The lines a label's caption shows in an edition, each without its leading and trailing blanks.
QStringList shownLines(const LabelDef& l, Edition e) {
    const QFontMetrics fm(makeFont(valueFor(l.font, e)));
    const int inset = l.border ? 2 : 0;
    const QRect r = toPixels(placeFor(l.place, e)).adjusted(inset, inset, -inset, -inset);
    QStringList out;
    for (const QString& line : wrapCaption(valueFor(l.caption, e), fm, r.width()))
        if (!line.trimmed().isEmpty()) out << line.trimmed();
    return out;
}

TEST(SpellDesign, TheVideoAndAutoSpellingNoticesBreakIntoTheirTwoLinesInEveryEdition) {
    const ScreenDesign d = spellDesign();
    struct Row {
        Edition e;
        QStringList wait, autoSpelling;
    };
    const QStringList wait{"Video is Playing", "Please wait for video to end"};
    for (const Row& row :
         {Row{Edition::E1280, wait, {"Auto Spelling is ON", "Click on \"Auto On\" to STOP"}},
          Row{Edition::E1024, wait, {"Auto Spelling is ON", "Click on \"Auto On\" to STOP"}},
          Row{Edition::E800, wait, {"Auto Spelling is ON", "Click on \"AutOn\" to STOP"}}}) {
        SCOPED_TRACE(editionName(row.e));
        EXPECT_EQ(shownLines(*d.label(kVideoWait), row.e), row.wait);
        EXPECT_EQ(shownLines(*d.label(kVideoAuto), row.e), row.autoSpelling);
    }
}

class SpellTooltips : public SpellFixture, public ::testing::WithParamInterface<Edition> {
  protected:
    SpellTooltips() : SpellFixture({.edition = GetParam()}) {}
    QString tip(const QString& control) { return screen().label(control).toolTip(); }
};

TEST_P(SpellTooltips, TheSmallestEditionsGreenLevelCopiesCarryNoTooltip) {
    writeDatabase(wordfile::kDatabase1, {"CAT", "DOG"});
    open(1);
    const bool small = GetParam() == Edition::E800;
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        EXPECT_EQ(tip(levelGreenCopy(level)),
                  small ? QString() : QStringLiteral("Currently Not Available."));
        // Every other control of the row keeps its tooltip in every edition.
        EXPECT_EQ(tip(levelGreyCopy(level)), "Currently Not Available.");
        EXPECT_FALSE(tip(levelIndicator(level)).isEmpty());
        EXPECT_FALSE(tip(levelButton(level)).isEmpty());
    }
    EXPECT_EQ(tip(kVideoOnCopy), "Currently Not Available.");
    EXPECT_EQ(tip(kVideoOn), "Video Player is ON");
}

INSTANTIATE_TEST_SUITE_P(Editions, SpellTooltips,
                         ::testing::Values(Edition::E1280, Edition::E1024, Edition::E800),
                         [](const auto& info) { return std::string(editionName(info.param)); });

}  // namespace
}  // namespace bs::test
