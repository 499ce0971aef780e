// The help screen's design in each edition: captions break where their blank runs say and
// fit their labels; the painted boxes lie behind the controls they frame.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>

#include "layouts/HelpDesign.h"
#include "layouts/Painter.h"
#include "shell/WebLink.h"
#include "support/Printers.h"

namespace bs::test {
namespace {

const Edition kEditions[] = {Edition::E1280, Edition::E1024, Edition::E800};

QStringList trimmedLines(const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << l.trimmed();
    return out;
}

TEST(HelpLayout, EveryCaptionBreaksAtItsBlankRunsAndFitsItsLabel) {
    const ScreenDesign d = helpDesign(siteHost());
    for (Edition e : kEditions) {
        for (const LabelDef& l : d.labels) {
            SCOPED_TRACE(QString("%1 in edition %2").arg(l.name).arg(int(e)).toStdString());
            const QString caption = valueFor(l.caption, e);
            const QFontMetrics fm(makeFont(valueFor(l.font, e)));
            const int inset = l.border ? 2 : 0;
            const QRect r = toPixels(placeFor(l.place, e)).adjusted(inset, inset, -inset, -inset);
            const QStringList lines = wrapCaption(caption, fm, r.width());
            // A run of four or more blanks inside a caption pushes what follows onto the
            // next line; shorter runs stay within a line.
            const QStringList expected = caption.trimmed().split(QRegularExpression(" {4,}"));
            EXPECT_EQ(trimmedLines(lines), expected);
            EXPECT_LE(lines.size() * fm.height(), r.height());
            for (const QString& line : lines)
                EXPECT_LE(fm.horizontalAdvance(line.trimmed()), r.width()) << line.toStdString();
        }
    }
}

TEST(HelpLayout, SectionButtonsAndSmallPrintHaveTheirTableSizes) {
    const ScreenDesign d = helpDesign(siteHost());
    auto font = [&](const char* name) { return valueFor(d.label(name)->font, Edition::E1280); };
    const char* const sections[] = {"Label1", "Label3", "Label4", "Label5", "Label6"};
    for (Edition e : kEditions) {
        SCOPED_TRACE(int(e));
        // The five section buttons look alike: one face at one size, none of them condensed,
        // and that face is the narrow one on this machine, not a substitute.
        const QFont first = makeFont(valueFor(d.label(sections[0])->font, e));
        EXPECT_EQ(QFontInfo(first).family(), "Liberation Sans Narrow");
        EXPECT_TRUE(first.bold());
        for (const char* name : sections) {
            SCOPED_TRACE(name);
            const QFont f = makeFont(valueFor(d.label(name)->font, e));
            EXPECT_EQ(f, first);
            EXPECT_TRUE(f.stretch() == QFont::AnyStretch || f.stretch() == QFont::Unstretched);
            // Clearly readable on its button.
            EXPECT_GE(QFontMetrics(f).capHeight(), e == Edition::E1280   ? 12
                                                   : e == Edition::E1024 ? 9
                                                                         : 7);
        }
    }
    for (const char* name : {"nointernet", "DescInternet"}) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(font(name).family, "MS Sans Serif");
        EXPECT_EQ(font(name).points, 12);
        EXPECT_FALSE(font(name).bold);
    }
}

TEST(HelpLayout, SmallerEditionsCarryTheirOwnCaptions) {
    const ScreenDesign d = helpDesign(siteHost());
    auto caption = [&](const char* name, Edition e) { return valueFor(d.label(name)->caption, e); };
    const QString b17(17, ' ');
    EXPECT_EQ(caption("American", Edition::E1280), "       Click Here for" + b17 + "US English");
    EXPECT_EQ(caption("American", Edition::E1024), "     Click Here for" + b17 + "US English");
    EXPECT_EQ(caption("English", Edition::E800),
              "   Click Here for" + QString(11, ' ') + "UK English");
    EXPECT_EQ(caption("MemDown", Edition::E1024), "      Members         Internet Login");
    EXPECT_EQ(caption("MemDown", Edition::E800), "      Download       Members Words");
    EXPECT_EQ(caption("Read", Edition::E1280), "   Read Me     Document  ");
    EXPECT_EQ(caption("Read", Edition::E800), " Read Me    Document  ");
    EXPECT_EQ(caption("Visittw", Edition::E1280), "   Download      Free Story");
    EXPECT_EQ(caption("Visittw", Edition::E1024), "  Download      Free Story");
    EXPECT_EQ(caption("nointernet", Edition::E800),
              " Sorry unable to connect to the      internet. Click here to continue.");
    EXPECT_TRUE(caption("DescInternet", Edition::E1280).contains(siteHost()));
}

TEST(HelpLayout, PaintedBoxesLieBehindTheAccentChoiceAndTheLinks) {
    const ScreenDesign d = helpDesign(siteHost());
    for (Edition e : kEditions) {
        SCOPED_TRACE(int(e));
        const QRect box = toPixels(scaleFromBig(kHelpAccentBox, e));
        const QRect strip = toPixels(scaleFromBig(kHelpLinkStrip, e));
        auto place = [&](const char* name) { return toPixels(placeFor(d.label(name)->place, e)); };
        for (const char* name : {"American", "English", "Aon", "Eon"})
            EXPECT_TRUE(box.contains(place(name))) << name;
        for (const char* name : {"DescInternet", "MemDown", "viewWords", "freeDown", "Visittw"})
            EXPECT_TRUE(strip.contains(place(name))) << name;

        // The rows: light blue behind US English, yellow behind UK English, between the ON
        // label and the choice.
        const QImage pic = backgroundPicture(d, e).toImage();
        auto between = [&](const char* on, const char* choice) {
            return pic.pixelColor((place(on).right() + place(choice).left()) / 2,
                                  place(choice).center().y());
        };
        const QColor us = between("Aon", "American"), uk = between("Eon", "English");
        EXPECT_GT(us.blue(), us.red());
        EXPECT_LT(uk.blue(), uk.red() - 60);
        EXPECT_GT(uk.green(), uk.blue() + 60);
        // A white page inside a blue border.
        EXPECT_EQ(pic.pixelColor(pic.width() / 2, pic.height() / 2), QColor(Qt::white));
        const QColor edge = pic.pixelColor(1, pic.height() / 2);
        EXPECT_GT(edge.blue(), 150);
        EXPECT_LT(edge.red(), 100);
    }
}

}  // namespace
}  // namespace bs::test
