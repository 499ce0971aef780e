#pragma once
// Pieces the activity screens share: the wrong-key and praise voices, and the behaviour of
// the timed screens' speed selector (its design is in layouts/SpeedSelector.h).

#include <QString>
#include <cstdint>
#include <vector>

#include "layouts/SpeedSelector.h"

namespace bs {

class App;
class Screen;

inline constexpr int kWrongKeySoundCount = 13;
inline constexpr int kPraiseSoundCount = 19;
// Wrong-key voice n (1..13): "c:\twdemo\wv\Ouch.wav" ...
QString wrongKeySound(int n);
// Praise voice n (1..19): "c:\twdemo\wv\verygoo.wav" ...
QString praiseSound(int n);
// praiseIndex before a praise: back to 0 after 19, then advanced by one.
int nextPraiseIndex(int praiseIndex);

// The extra waits of the speed choices.
struct SpeedPauses {
    double slow1, slow2, slow3;  // seconds of extra wait at Slow 1, 2, 3
};
inline constexpr SpeedPauses kShortPauses{0.5, 1, 2};

namespace speed {
// A click on a choice label: shows its indicator in its place and sets speedMode. False
// for any other label.
bool click(Screen& s, const QString& label, std::int16_t& speedMode);
// Shows the selector for speedMode without changing it.
void display(Screen& s, int speedMode);
// The screen's extra wait for speedMode (nothing at Normal), handling no events.
void pause(App& app, int speedMode, const SpeedPauses& pauses, double& waitUntil);
}  // namespace speed

}  // namespace bs
