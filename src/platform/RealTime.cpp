#include "platform/RealTime.h"

#include <QEventLoop>
#include <cmath>

namespace bs {

double RealClock::timeOfDay() const {
    return std::fmod(now(), 86400.0);
}

void blockOnEventLoop(EventGate& gate, const RealClock& clock, double seconds) {
    gate.beginBlock();
    const double end = clock.now() + seconds;
    for (double rem = end - clock.now(); rem > 0; rem = end - clock.now()) {
        QEventLoop loop;
        QTimer::singleShot(int(std::ceil(rem * 1000)), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    gate.endBlock();
}

}  // namespace bs
