#pragma once
// Real time for the real platform: its clock, its window timers and its blocking wait, all
// on the toolkit's event loop and needing no window system, so the tests can run them too.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/Platform.h"

namespace bs {

// Monotonic seconds from the start of the program, plus an offset that a test may set (a
// clock that starts a moment before midnight). Waits use now(), which never starts again,
// not the time of day, which does at midnight.
class RealClock {
  public:
    explicit RealClock(double offset = 0.0) : offset_(offset) { timer_.start(); }
    double now() const { return offset_ + double(timer_.nsecsElapsed()) / 1e9; }

  private:
    double offset_;
    QElapsedTimer timer_;
};

// Blocks for the given seconds of the clock: the window keeps painting and answering the
// window system; the program's own keys, clicks and ticks are held by the gate.
void blockOnEventLoop(EventGate& gate, const RealClock& clock, double seconds);

// A tick of the schedule that is due at a wake-up.
struct DueTick {
    qint64 due;     // nanoseconds on the schedule's clock
    quint64 order;  // when its timer was started: lower is earlier
    quint64 id;
};
// Ticks due by the same wake-up are handled earliest first and, due at the same instant, in
// the order their timers were started.
void sortDueTicks(std::vector<DueTick>& ticks);

// A window timer of the real platform. Every timer of the program is kept in one schedule
// of nominal due times (whole nanoseconds on a monotonic clock): a timer ticks on its own
// grid of intervals from where it was started, never drifting with the lateness of its
// ticks; a timer started (also inside another timer's tick) counts its interval from that
// moment; and timers due at the same instant tick in the order they were started. Ticks
// that fall due while the program is blocked are held by the gate, one a timer: the tick
// handled after the wait stands for every tick of that timer that fell due before it.
class QtWindowTimer final : public WindowTimer {
  public:
    QtWindowTimer(EventGate& gate, QObject* owner, std::function<void()> onTick);
    ~QtWindowTimer() override;
    void setInterval(int ms) override;
    int interval() const override { return interval_; }
    void setEnabled(bool on) override;
    bool enabled() const override { return enabled_; }

  private:
    friend class TimerSchedule;
    void fire();
    EventGate& gate_;
    QPointer<QObject> owner_;
    std::function<void()> onTick_;
    int interval_ = 0;
    bool enabled_ = false;
    bool queued_ = false;      // a tick posted and not yet delivered: ticks never pile up
    qint64 due_ = 0;           // nanoseconds on the schedule's clock
    qint64 lastHandled_ = -1;  // when its last tick was handled, on the same clock
    quint64 id_ = 0;
    quint64 order_ = 0;  // the order in which timers were started
};

}  // namespace bs
