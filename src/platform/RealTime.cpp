#include "platform/RealTime.h"

#include <QEventLoop>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace bs {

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

// ---- the schedule of every window timer ----------------------------------------------------

void sortDueTicks(std::vector<DueTick>& ticks) {
    std::sort(ticks.begin(), ticks.end(), [](const DueTick& a, const DueTick& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
}

class TimerSchedule final : public QObject {
  public:
    static TimerSchedule& instance() {
        static TimerSchedule* s = new TimerSchedule;  // lives as long as the program
        return *s;
    }
    quint64 add(QtWindowTimer* t) {
        const quint64 id = ++lastId_;
        timers_[id] = t;
        return id;
    }
    void remove(QtWindowTimer* t) {
        timers_.erase(t->id_);
        rearm();
    }
    // Starts (or restarts) a timer from now: a timer started inside a tick that was held by
    // a wait counts its interval from the moment it is started, not from the tick's due
    // time, long past. Never earlier than the tick being handled was due (a tick may be
    // woken a little early), so a timer started inside a tick falls due after that tick's
    // own timer when their intervals are equal.
    void start(QtWindowTimer* t) {
        const qint64 base = std::max(current_, clock_.nsecsElapsed());
        t->due_ = base + qint64(t->interval_) * 1000000;
        t->order_ = ++lastOrder_;
        rearm();
    }
    qint64 now() const { return clock_.nsecsElapsed(); }

  private:
    TimerSchedule() {
        clock_.start();
        wake_.setSingleShot(true);
        wake_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&wake_, &QTimer::timeout, this, [this] { onWake(); });
    }

    bool active(const QtWindowTimer* t) const { return t->enabled_ && t->interval_ > 0; }

    void rearm() {
        qint64 next = -1;
        for (const auto& [id, t] : timers_)
            if (active(t) && (next < 0 || t->due_ < next)) next = t->due_;
        if (next < 0) {
            wake_.stop();  // nothing to wait for: no wake-ups at all
            return;
        }
        const qint64 wait = next - clock_.nsecsElapsed();
        wake_.start(int(std::max<qint64>(0, (wait + 999999) / 1000000)));
    }

    void onWake() {
        // Every timer due by now (half a millisecond early at most: the wake-up is in whole
        // milliseconds), earliest first, and at the same instant in the order they were
        // started.
        const qint64 now = clock_.nsecsElapsed() + 500000;
        std::vector<DueTick> due;
        for (const auto& [id, t] : timers_)
            if (active(t) && t->due_ <= now) due.push_back({t->due_, t->order_, id});
        sortDueTicks(due);
        for (const auto& [at, order, id] : due) {
            QtWindowTimer* t = timers_[id];
            const qint64 step = qint64(t->interval_) * 1000000;
            while (t->due_ <= now) t->due_ += step;  // ticks missed are not made up
            if (t->queued_) continue;
            t->queued_ = true;
            // Handled from the event loop, in this order, each as at its own due time.
            QMetaObject::invokeMethod(
                this,
                [this, id = id, at = at] {
                    auto it = timers_.find(id);
                    if (it == timers_.end()) return;
                    it->second->queued_ = false;
                    // Fell due before the timer's last tick was handled (a tick held by a
                    // wait, or one handled late): that tick has stood for it already.
                    if (at <= it->second->lastHandled_) return;
                    const qint64 outer = current_;
                    current_ = at;
                    it->second->fire();
                    current_ = outer;
                },
                Qt::QueuedConnection);
        }
        rearm();
    }

    QElapsedTimer clock_;
    QTimer wake_;
    std::map<quint64, QtWindowTimer*> timers_;
    quint64 lastId_ = 0;
    quint64 lastOrder_ = 0;
    qint64 current_ = -1;  // due time of the tick being handled; -1 outside a tick
};

QtWindowTimer::QtWindowTimer(EventGate& gate, QObject* owner, std::function<void()> onTick)
    : gate_(gate), owner_(owner), onTick_(std::move(onTick)) {
    id_ = TimerSchedule::instance().add(this);
}

QtWindowTimer::~QtWindowTimer() {
    TimerSchedule::instance().remove(this);
    gate_.forget(this);
}

void QtWindowTimer::setInterval(int ms) {
    interval_ = ms;
    if (enabled_) TimerSchedule::instance().start(this);  // a new interval restarts it
}

void QtWindowTimer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (on) {
        TimerSchedule::instance().start(this);
    } else {
        gate_.forget(this);
        TimerSchedule::instance().start(this);  // re-arms the schedule without this one
    }
}

void QtWindowTimer::fire() {
    // Held by the gate while the program is blocked; the tick may unload the screen that
    // owns this timer, so it runs a copy of the handler.
    gate_.tick(this, [this, owner = owner_] {
        if (!owner || !enabled_) return;
        lastHandled_ = TimerSchedule::instance().now();
        auto fn = onTick_;
        fn();
    });
}

}  // namespace bs
