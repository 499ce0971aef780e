#pragma once
// The story the reader reads: twenty pages, each a picture, a spoken sentence and the same
// sentence word by word. The words, where each one ends in the text, which recording says
// it and when the reading screens show and play it are all here, as data; the pictures and
// recordings are files of the install folder's "st" folder.

#include <QString>
#include <array>
#include <vector>

#include "layouts/Edition.h"

namespace bs {

inline constexpr int kStoryPages = 20;

// One word shown and spoken at its cue. A greeting may be two words read as one.
struct StoryCue {
    QString word;  // as it is said, without the punctuation around it ("let's", "Good night")
    QString stem;  // its recording, "c:/twdemo/st/<stem>.wav"
};

struct StoryPage {
    int number = 0;  // 1 to 20
    QString text;    // the sentence with its leading blank, words one blank apart
    std::vector<StoryCue> cues;
};

// Pages 1 to 20, in order.
const std::vector<StoryPage>& storyPages();
const StoryPage& storyPage(int number);

// Every distinct word recording, with the words it says and the first page that uses it
// (a second take of a word carries that page's number in its stem).
struct StoryRecording {
    QString stem;
    QString says;
    int page = 0;
};
std::vector<StoryRecording> storyRecordings();

// Files of a page and of a cue, as the screens name them.
QString storyPicturePath(int page);    // "c:/twdemo/st/apic1.jpg"
QString storyNarrationPath(int page);  // "c:/twdemo/st/wpic1.wav"
QString storyRecordingPath(const QString& stem);

// The two ways of reading a page; a sentence may break its line at another word in each.
enum class ReadingMode { Page, Word };

// The sentence as the text label shows it in an edition and mode: where it needs two lines,
// a run of blanks after the last word of the first line fills that line, so the second line
// starts with a chosen word.
QString pageSentence(int page, Edition e, ReadingMode m);
// The text the label shows at a cue (0-based) of the word modes: the sentence up to and
// including the cue's word and its punctuation, with any line-break run already passed.
QString cuePrefix(int page, int cue, Edition e);

// Automatic page reading: half-second ticks counted over the whole story.
struct PageSlot {
    int show = 0;       // sentence and picture shown
    int narration = 0;  // the page's narration requested
    int test = 0;       // the picture tested; a missing one ends the reading
};
const std::array<PageSlot, kStoryPages>& pageSchedule();
inline constexpr int kStoryEndTick = 247;
// Page 16's narration starts together with its picture.
inline constexpr int kEarlyNarrationPage = 16;

// Word reading: per page the tick of each cue and the page's end tick, ticks counted from
// the page's start.
enum class WordScreen { Auto, Manual };
struct WordTimes {
    std::vector<int> cues;
    int end = 0;
};
const WordTimes& wordSchedule(int page, WordScreen s, Edition e);

}  // namespace bs
