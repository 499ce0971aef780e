#pragma once
// Real time for the real platform: its clock, its window timers and its blocking wait, all
// on the toolkit's event loop and needing no window system, so the tests can run them too.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "platform/Platform.h"

namespace bs {

// Monotonic seconds from the start of the program, plus an offset that a test may set (a
// clock that starts a moment before midnight). Waits use now(), which never starts again;
// timeOfDay() does, at midnight.
class RealClock {
  public:
    explicit RealClock(double offset = 0.0) : offset_(offset) { timer_.start(); }
    double now() const { return offset_ + double(timer_.nsecsElapsed()) / 1e9; }
    double timeOfDay() const;

  private:
    double offset_;
    QElapsedTimer timer_;
};

// Blocks for the given seconds of the clock: the window keeps painting and answering the
// window system; the program's own keys, clicks and ticks are held by the gate.
void blockOnEventLoop(EventGate& gate, const RealClock& clock, double seconds);

class QtWindowTimer final : public WindowTimer {
  public:
    QtWindowTimer(EventGate& gate, QObject* owner, std::function<void()> onTick)
        : gate_(gate), onTick_(std::move(onTick)) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this, owner = QPointer<QObject>(owner)] {
            // The tick runs after this slot has returned: Qt holds a timer back while its
            // own slot runs, so a tick that pauses inside the slot would push the next one
            // a whole interval past the pause. Outside the slot the timer keeps elapsing
            // and the gate keeps one due tick, so steps come max(interval, pause) apart.
            if (queued_) return;  // one waiting tick at most: ticks never pile up
            queued_ = true;
            QMetaObject::invokeMethod(
                &timer_,
                [this, owner] {
                    queued_ = false;
                    gate_.tick(this, [this, owner] {
                        if (!owner || !timer_.isActive()) return;
                        auto fn = onTick_;  // the tick may unload the screen that owns this timer
                        fn();
                    });
                },
                Qt::QueuedConnection);
        });
    }
    ~QtWindowTimer() override { gate_.forget(this); }
    void setInterval(int ms) override {
        interval_ = ms;
        timer_.setInterval(ms);
        if (enabled_) timer_.start();  // a new interval restarts a running timer
    }
    int interval() const override { return interval_; }
    void setEnabled(bool on) override {
        if (on == enabled_) return;
        enabled_ = on;
        if (on && interval_ > 0) {
            timer_.start(interval_);
        } else {
            timer_.stop();
            gate_.forget(this);
        }
    }
    bool enabled() const override { return enabled_; }

  private:
    EventGate& gate_;
    std::function<void()> onTick_;
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
    bool queued_ = false;
};

}  // namespace bs
