// The story as data: its cues, their recordings, the line breaks of each edition and the
// two schedules.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRegularExpression>
#include <QSet>

#include "layouts/ReaderDesigns.h"
#include "reader/Story.h"
#include "support/Printers.h"

namespace bs::test {
namespace {

const Edition kEditions[] = {Edition::E1280, Edition::E1024, Edition::E800};

TEST(Story, TwentyPagesWithTheirCuesAndOneRecordingEach) {
    const std::vector<int> expected{5, 5, 4, 7, 6, 6, 6, 11, 6, 4, 4, 4, 7, 9, 6, 8, 9, 9, 7, 8};
    ASSERT_EQ(storyPages().size(), size_t(kStoryPages));
    int total = 0;
    for (const StoryPage& p : storyPages()) {
        SCOPED_TRACE(p.number);
        EXPECT_EQ(int(p.cues.size()), expected[size_t(p.number - 1)]);
        EXPECT_TRUE(p.text.startsWith(' '));
        EXPECT_FALSE(p.text.startsWith("  "));
        EXPECT_FALSE(p.text.contains("  ")) << "the plain text has no break runs";
        total += int(p.cues.size());
    }
    EXPECT_EQ(total, 131);
    // Page 20 opens with a greeting of two words read by one cue.
    EXPECT_EQ(storyPage(20).cues.front().word.split(' ').size(), 2);
    // In a few places punctuation joins two words that keep cues of their own.
    int joined = 0;
    for (const StoryPage& p : storyPages())
        joined += int(p.text.count(QRegularExpression("\\w[-,.!?\"]+\\w")));
    EXPECT_GE(joined, 2);
}

TEST(Story, StemsFollowTheNamingRule) {
    const QRegularExpression plain("^[a-z]{1,8}$"), take("^([a-z]+)([0-9]+)$");
    QHash<QString, QString> wordOfStem;
    for (const StoryPage& p : storyPages())
        for (const StoryCue& c : p.cues) {
            SCOPED_TRACE(c.word.toStdString());
            EXPECT_LE(c.stem.size(), 8);
            QString letters = c.word.toLower();
            letters.remove(QRegularExpression("[^a-z]"));
            const auto m = take.match(c.stem);
            if (m.hasMatch()) {
                // Another take: the word cut so that it and the take's number stay within 8.
                EXPECT_EQ(m.captured(1), letters.left(8 - m.captured(2).size()));
                EXPECT_LE(m.captured(2).toInt(), kStoryPages);
            } else {
                EXPECT_TRUE(plain.match(c.stem).hasMatch());
                EXPECT_EQ(c.stem, letters.left(8));
            }
            // One recording says one word.
            const QString w = c.word.toLower();
            EXPECT_EQ(wordOfStem.value(c.stem, w), w);
            wordOfStem.insert(c.stem, w);
        }
    EXPECT_EQ(storyPage(20).cues.front().stem, "goodnigh");
    EXPECT_EQ(storyPage(6).cues[1].stem, "lets");

    // The recordings list has each stem once, with the words it says.
    const std::vector<StoryRecording> recs = storyRecordings();
    QSet<QString> stems;
    for (const StoryRecording& r : recs) {
        EXPECT_FALSE(stems.contains(r.stem)) << r.stem.toStdString();
        stems.insert(r.stem);
        EXPECT_EQ(wordOfStem.value(r.stem), r.says.toLower());
    }
    EXPECT_EQ(stems.size(), wordOfStem.size());
    EXPECT_EQ(storyRecordingPath("balloon"), "c:/twdemo/st/balloon.wav");
    EXPECT_EQ(storyPicturePath(20), "c:/twdemo/st/apic20.jpg");
    EXPECT_EQ(storyNarrationPath(7), "c:/twdemo/st/wpic7.wav");
}

TEST(Story, EachCueShowsTheSentenceUpToItsWord) {
    for (Edition e : kEditions)
        for (const StoryPage& p : storyPages()) {
            SCOPED_TRACE(QString("page %1 edition %2").arg(p.number).arg(int(e)).toStdString());
            QString before;
            for (size_t i = 0; i < p.cues.size(); ++i) {
                const QString prefix = cuePrefix(p.number, int(i), e);
                EXPECT_TRUE(prefix.startsWith(before));
                EXPECT_GT(prefix.size(), before.size());
                // The new part holds the cue's word and at most punctuation beside it.
                QString added = prefix.mid(before.size()).trimmed();
                added.remove(QRegularExpression("^[-\"]+|[,.!?\"]+$"));
                EXPECT_EQ(added, p.cues[i].word);
                before = prefix;
            }
            EXPECT_EQ(before, pageSentence(p.number, e, ReadingMode::Word));
            // Take the runs out and the sentence is the plain text.
            for (ReadingMode m : {ReadingMode::Page, ReadingMode::Word}) {
                QString s = pageSentence(p.number, e, m);
                s.replace(QRegularExpression(" {2,}"), " ");
                EXPECT_EQ(s, p.text);
            }
        }
    // Joined words: the hyphen comes with the second word.
    EXPECT_EQ(cuePrefix(3, 0, Edition::E1280), " Hop");
    EXPECT_EQ(cuePrefix(3, 1, Edition::E1280), " Hop-hop,");
    EXPECT_EQ(cuePrefix(6, 2, Edition::E1280), " \"Yes, let's go!\"");
}

QStringList trimmedLines(const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines) out << l.trimmed();
    return out;
}

// The sentence label wraps each sentence where its run of blanks says, in every edition and
// mode, and every line of every text it shows fits: no word cut, nothing clipped.
TEST(Story, EverySentenceFitsItsLabelAndBreaksAtItsRun) {
    const LabelDef label = pageTextLabel();
    const std::map<Edition, QList<int>> brokenPages{
        {Edition::E1280, {8, 14, 16, 17, 18, 20}},
        {Edition::E1024, {8, 14, 16, 17, 18, 20}},
        {Edition::E800, {4, 6, 7, 8, 13, 14, 16, 17, 18, 20}},
    };
    for (Edition e : kEditions) {
        const QFontMetrics fm(makeFont(valueFor(label.font, e)));
        const QRect r = toPixels(placeFor(label.place, e));
        for (ReadingMode m : {ReadingMode::Page, ReadingMode::Word}) {
            QList<int> broken;
            for (const StoryPage& p : storyPages()) {
                SCOPED_TRACE(QString("page %1 edition %2 mode %3")
                                 .arg(p.number)
                                 .arg(int(e))
                                 .arg(int(m))
                                 .toStdString());
                const QString s = pageSentence(p.number, e, m);
                const QStringList lines = wrapCaption(s, fm, r.width());
                const QStringList expected = s.trimmed().split(QRegularExpression(" {2,}"));
                EXPECT_EQ(trimmedLines(lines), expected);
                EXPECT_LE(lines.size() * fm.height(), r.height());
                for (const QString& line : lines)
                    EXPECT_LE(fm.horizontalAdvance(line.trimmed()), r.width());
                if (expected.size() > 1) {
                    broken << p.number;
                    const int run = int(QRegularExpression(" {2,}").match(s).capturedLength());
                    EXPECT_GE(run, 3);
                    EXPECT_LE(run, 19);
                }
                if (m == ReadingMode::Word)  // a growing text never moves a shown word
                    for (size_t i = 0; i < p.cues.size(); ++i) {
                        const QStringList part = trimmedLines(
                            wrapCaption(cuePrefix(p.number, int(i), e), fm, r.width()));
                        ASSERT_LE(part.size(), expected.size());
                        for (int k = 0; k + 1 < part.size(); ++k) EXPECT_EQ(part[k], expected[k]);
                        EXPECT_TRUE(expected[part.size() - 1].startsWith(part.back()));
                    }
            }
            EXPECT_EQ(broken, brokenPages.at(e));
        }
    }
    // The 1024x768 word modes break page 8 one word later than its page modes.
    const auto secondLine = [](int page, Edition e, ReadingMode m) {
        return pageSentence(page, e, m).trimmed().split(QRegularExpression(" {2,}")).last();
    };
    EXPECT_EQ(secondLine(8, Edition::E1024, ReadingMode::Page), "in a tree.");
    EXPECT_EQ(secondLine(8, Edition::E1024, ReadingMode::Word), "a tree.");
    EXPECT_EQ(secondLine(8, Edition::E1280, ReadingMode::Word), "in a tree.");
}

TEST(Story, SchedulesGiveEveryCueItsTick) {
    int pageEnds = 0;
    for (Edition e : kEditions)
        for (WordScreen s : {WordScreen::Auto, WordScreen::Manual})
            for (const StoryPage& p : storyPages()) {
                SCOPED_TRACE(QString("page %1").arg(p.number).toStdString());
                const WordTimes& t = wordSchedule(p.number, s, e);
                ASSERT_EQ(t.cues.size(), p.cues.size());
                EXPECT_EQ(t.cues.front(), 1);
                for (size_t i = 1; i < t.cues.size(); ++i) EXPECT_GT(t.cues[i], t.cues[i - 1]);
                EXPECT_GT(t.end, t.cues.back());
                pageEnds += t.end;
            }
    EXPECT_GT(pageEnds, 0);

    struct Row {
        int page;
        WordScreen screen;
        Edition edition;
        std::vector<int> cues;
        int end;
    };
    const std::vector<Row> rows{
        {1, WordScreen::Auto, Edition::E1280, {1, 21, 41, 64, 84}, 104},
        {1, WordScreen::Manual, Edition::E1280, {1, 21, 41, 64, 84}, 101},
        {6, WordScreen::Manual, Edition::E1024, {1, 31, 51, 76, 101, 121}, 131},
        {6, WordScreen::Manual, Edition::E800, {1, 21, 41, 66, 91, 111}, 131},
        {7, WordScreen::Manual, Edition::E1280, {1, 21, 46, 66, 96, 116}, 131},
        {7, WordScreen::Manual, Edition::E800, {1, 21, 46, 66, 86, 106}, 131},
        {9, WordScreen::Manual, Edition::E1280, {1, 31, 51, 71, 91, 111}, 131},
        {9, WordScreen::Manual, Edition::E800, {1, 21, 41, 61, 81, 101}, 121},
        {12, WordScreen::Manual, Edition::E800, {1, 21, 41, 61}, 86},
        {20, WordScreen::Manual, Edition::E800, {1, 21, 41, 61, 81, 101, 131, 151}, 171},
        {20, WordScreen::Auto, Edition::E800, {1, 21, 41, 61, 81, 101, 121, 141}, 161},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.page);
        const WordTimes& t = wordSchedule(r.page, r.screen, r.edition);
        EXPECT_EQ(t.cues, r.cues);
        EXPECT_EQ(t.end, r.end);
    }

    // The page schedule: shows in order, each narration the tick after its show, the
    // picture tested at the show or at the narration.
    int last = 0;
    for (const PageSlot& s : pageSchedule()) {
        EXPECT_GT(s.show, last);
        EXPECT_EQ(s.narration, s.show + 1);
        EXPECT_TRUE(s.test == s.show || s.test == s.narration);
        last = s.narration;
    }
    EXPECT_LT(last, kStoryEndTick);
    EXPECT_EQ(pageSchedule()[4].test, 47);
    EXPECT_EQ(pageSchedule()[18].test, 221);
}

}  // namespace
}  // namespace bs::test
