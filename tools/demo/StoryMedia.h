#pragma once
// The story's recordings as the demo install tool makes them: every page narration and
// every word recording the reading screens name, each with what it says and the longest it
// may last. A recording that still plays when the next one is requested makes that one
// silent, so a narration must end before the next page's narration is due in automatic
// page reading at Normal, and a word before the next word's cue on the fastest word screen
// of any edition.

#include <QString>
#include <vector>

namespace bs {

struct StorySound {
    QString path;  // the drive path the screens name
    QString says;  // the words spoken
    int page = 0;  // the narration's page; for a word, the first page that says it
    bool narration = false;
    double maxSeconds = 0;  // the longest it may last
};

// The 20 narrations, pages 1 to 20, then every word recording once, in the order of their
// first cue.
std::vector<StorySound> storySounds();

// What a recording leaves free for the start of the next one: the sound channel's own
// delay in starting and noticing the end, and the timers' jitter.
inline constexpr double kNarrationMargin = 0.25;
inline constexpr double kWordMargin = 0.05;
// Seconds from a page's narration request to the next one (for page 20, to the story's
// end), less the margin.
double narrationLimit(int page);
// The shortest time from a cue naming this recording to the next cue (after a page's last
// cue: the page's end and the next page's first tick), over both word screens and all
// editions, less the margin.
double wordLimit(const QString& stem);

}  // namespace bs
