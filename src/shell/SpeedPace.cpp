/*
 * A tick lights the speed, waits its pause, then advances the counter, in that order.
 */
#include "shell/SpeedPace.h"

#include "shell/Screen.h"

namespace bs {

int SpeedPace::beginTick(Screen& s, App& app, const QString& tickCounter) {
    speed::display(s, speedMode_);
    speed::pause(app, speedMode_, pauses_, waitUntil_);
    return s.advance(tickCounter);
}

}  // namespace bs
