#include "StoryMedia.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

#include "reader/Story.h"

namespace bs {

namespace {

constexpr double kPageTickSeconds = 0.5;
constexpr double kAutoWordTickSeconds = 0.055;
constexpr double kManualWordTickSeconds = 0.046;

// The tick a page's narration is first requested: page 16's comes with its picture.
int narrationTick(int page) {
    const PageSlot& slot = pageSchedule()[size_t(page - 1)];
    return page == kEarlyNarrationPage ? slot.show : slot.narration;
}

// Per stem, the shortest gap after any of its cues.
const QHash<QString, double>& wordGaps() {
    static const QHash<QString, double> gaps = [] {
        QHash<QString, double> out;
        const struct {
            WordScreen screen;
            double tick;
        } screens[] = {{WordScreen::Auto, kAutoWordTickSeconds},
                       {WordScreen::Manual, kManualWordTickSeconds}};
        for (const StoryPage& p : storyPages())
            for (const auto& s : screens)
                for (Edition e : {Edition::E1280, Edition::E1024, Edition::E800}) {
                    const WordTimes& t = wordSchedule(p.number, s.screen, e);
                    for (size_t i = 0; i < p.cues.size() && i < t.cues.size(); ++i) {
                        // After a page's last word the next page's first word comes one
                        // tick after the turn, which is at the page's end at the earliest;
                        // after the story's last word nothing follows.
                        const bool last = i + 1 == t.cues.size();
                        const int next =
                            last ? t.end + (p.number < kStoryPages ? 1 : 0) : t.cues[i + 1];
                        const double gap = (next - t.cues[i]) * s.tick;
                        const QString& stem = p.cues[i].stem;
                        out.insert(stem, std::min(out.value(stem, gap), gap));
                    }
                }
        return out;
    }();
    return gaps;
}

}  // namespace

double narrationLimit(int page) {
    if (page < 1 || page > kStoryPages) throw std::logic_error("story page out of range");
    const int next = page == kStoryPages ? kStoryEndTick : narrationTick(page + 1);
    return (next - narrationTick(page)) * kPageTickSeconds - kNarrationMargin;
}

double wordLimit(const QString& stem) {
    const auto it = wordGaps().constFind(stem);
    if (it == wordGaps().constEnd()) throw std::logic_error("not a story recording");
    return *it - kWordMargin;
}

std::vector<StorySound> storySounds() {
    std::vector<StorySound> out;
    for (const StoryPage& p : storyPages())
        out.push_back({storyNarrationPath(p.number), p.text.trimmed(), p.number, true,
                       narrationLimit(p.number)});
    for (const StoryRecording& r : storyRecordings())
        out.push_back({storyRecordingPath(r.stem), r.says, r.page, false, wordLimit(r.stem)});
    return out;
}

}  // namespace bs
