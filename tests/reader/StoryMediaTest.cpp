// The story's recordings as the demo install tool makes them: every file a reading screen
// names is on the tool's list, and each may last only as long as its schedule leaves it.
#include <gtest/gtest.h>

#include <QHash>

#include "StoryMedia.h"
#include "reader/Story.h"
#include "shell/Recordings.h"
#include "support/Printers.h"

namespace bs::test {
namespace {

QHash<QString, StorySound> soundsByPath() {
    QHash<QString, StorySound> out;
    for (const StorySound& s : storySounds()) {
        EXPECT_FALSE(out.contains(comparablePath(s.path))) << s.path.toStdString();
        out.insert(comparablePath(s.path), s);
    }
    return out;
}

TEST(StoryMedia, EveryRecordingTheScreensNameIsOnTheToolsList) {
    const auto sounds = soundsByPath();
    int narrations = 0, words = 0;
    for (const StorySound& s : sounds) {
        EXPECT_FALSE(s.says.trimmed().isEmpty()) << s.path.toStdString();
        EXPECT_GT(s.maxSeconds, 0.4) << s.path.toStdString();
        (s.narration ? narrations : words)++;
    }
    EXPECT_EQ(narrations, kStoryPages);
    EXPECT_EQ(words, int(storyRecordings().size()));

    for (const StoryPage& p : storyPages()) {
        SCOPED_TRACE(p.number);
        const auto narration = sounds.constFind(comparablePath(storyNarrationPath(p.number)));
        ASSERT_NE(narration, sounds.constEnd());
        EXPECT_TRUE(narration->narration);
        EXPECT_EQ(narration->says, p.text.trimmed()) << "the whole sentence, as shown";
        // Automatic page reading names page 1's narration with other capitals.
        if (p.number == 1) {
            EXPECT_TRUE(sounds.contains(comparablePath("c:/twdemo/st/WPic1.wav")));
        }
        for (const StoryCue& c : p.cues) {
            const auto word = sounds.constFind(comparablePath(storyRecordingPath(c.stem)));
            ASSERT_NE(word, sounds.constEnd()) << c.stem.toStdString();
            EXPECT_FALSE(word->narration);
            EXPECT_EQ(word->says.toLower(), c.word.toLower());
        }
    }
}

// The longest each recording may last, from the schedules: half-second page ticks, and
// for words the manual screen's 46 ms ticks, which are the faster.
struct LimitRow {
    const char* name;
    QString path;
    double scheduled;  // seconds until the next request
};

QString cuePath(int page, int cue) {
    return storyRecordingPath(storyPage(page).cues[size_t(cue)].stem);
}

class StoryLimits : public testing::TestWithParam<LimitRow> {};

TEST_P(StoryLimits, LeaveTheNextRequestFree) {
    const LimitRow& row = GetParam();
    const auto sounds = soundsByPath();
    const auto it = sounds.constFind(comparablePath(row.path));
    ASSERT_NE(it, sounds.constEnd());
    const double margin = it->narration ? kNarrationMargin : kWordMargin;
    EXPECT_NEAR(it->maxSeconds, row.scheduled - margin, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoryLimits,
    testing::Values(
        // Page 1: narration at tick 2, page 2's at tick 12.
        LimitRow{"Page1", storyNarrationPath(1), 10 * 0.5},
        // Page 15 ends where page 16's narration starts early, with its picture (185).
        LimitRow{"Page15", storyNarrationPath(15), (185 - 174) * 0.5},
        LimitRow{"Page16", storyNarrationPath(16), (198 - 185) * 0.5},
        // The last page's narration runs until the story ends at tick 247.
        LimitRow{"Page20", storyNarrationPath(20), (247 - 233) * 0.5},
        // Page 1's last word: the manual screen ends the page 17 ticks after it, and the
        // next page's first word comes one tick after the turn at the soonest.
        LimitRow{"LastWordOfPage1", cuePath(1, 4), 18 * 0.046},
        LimitRow{"LastWordOfPage6", cuePath(6, 5), 11 * 0.046},
        LimitRow{"LongerGap", cuePath(1, 2), 23 * 0.046},
        // A word said on many pages takes the shortest gap of all.
        LimitRow{"CommonWord", storyRecordingPath("the"), 20 * 0.046}),
    [](const testing::TestParamInfo<LimitRow>& i) { return std::string(i.param.name); });

TEST(StoryMedia, NoWordMayOutlastAnyCueThatNamesIt) {
    for (const StoryPage& p : storyPages())
        for (WordScreen s : {WordScreen::Auto, WordScreen::Manual})
            for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
                const WordTimes& t = wordSchedule(p.number, s, e);
                ASSERT_EQ(t.cues.size(), p.cues.size());
                for (size_t i = 0; i < t.cues.size(); ++i) {
                    const bool last = i + 1 == t.cues.size();
                    const int next =
                        last ? t.end + (p.number < kStoryPages ? 1 : 0) : t.cues[i + 1];
                    EXPECT_LE(wordLimit(p.cues[i].stem) + kWordMargin,
                              (next - t.cues[i]) * 0.046 + 1e-9)
                        << "page " << p.number << " cue " << i;
                }
            }
}

}  // namespace
}  // namespace bs::test
