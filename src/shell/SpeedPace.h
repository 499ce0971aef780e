#pragma once
// The pace of a timed presentation (numbers, counting, the automatic alphabets, the letter
// show): the speed the selector chose (kept for the whole run, like any screen variable)
// and the start of every tick.

#include <QString>
#include <cstdint>

#include "shell/Conventions.h"

namespace bs {

class App;
class Screen;

class SpeedPace {
  public:
    explicit SpeedPace(SpeedPauses pauses = kShortPauses) : pauses_(pauses) {}

    // A click on one of the four speed choices; false for any other label.
    bool click(Screen& s, const QString& label) { return speed::click(s, label, speedMode_); }
    // The start of a tick: light the chosen speed, wait its pause (handling nothing
    // meanwhile), then advance the tick counter. Returns the new step number.
    int beginTick(Screen& s, App& app, const QString& tickCounter);

    std::int16_t speedMode() const { return speedMode_; }

  private:
    SpeedPauses pauses_;
    std::int16_t speedMode_ = 0;  // 0 Normal, 1..3 Slow 1..3
    double waitUntil_ = 0;        // end of the running pause, on the monotonic clock
};

}  // namespace bs
