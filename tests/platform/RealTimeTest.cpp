// The real platform's clock, timers and wait, on the toolkit's own event loop and in real
// time (short spans: these are the only tests that take wall-clock time).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/EventGate.h"
#include "platform/RealTime.h"
#include "platform/SimPlatform.h"

namespace bs {
namespace {

// Ends the test program if a wait never ends, instead of hanging the run.
class Watchdog {
  public:
    explicit Watchdog(double seconds) {
        thread_ = std::thread([this, seconds] {
            std::unique_lock lock(m_);
            if (!cv_.wait_for(lock, std::chrono::duration<double>(seconds),
                              [this] { return done_; })) {
                std::fprintf(stderr, "a wait did not end within %.0f s\n", seconds);
                std::_Exit(1);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            done_ = true;
        }
        cv_.notify_one();
        thread_.join();
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};

// A gate wired as the real platform wires it: held events drain from the event loop. A
// drain still queued when the gate goes is dropped with its context, so one gate of a test
// never drains after it is gone.
struct LoopGate {
    LoopGate() {
        gate.requestDrain = [this] {
            QMetaObject::invokeMethod(
                &context, [this] { gate.drain(); }, Qt::QueuedConnection);
        };
    }
    EventGate gate;
    QObject context;
};

TEST(RealTime, AWaitAcrossMidnightEndsAfterItsDuration) {
    // 23:59:59.950 as seconds of the day.
    const RealClock clock(86400.0 - 0.05);
    LoopGate g;
    const double before = clock.now();
    {
        Watchdog dog(10);
        blockOnEventLoop(g.gate, clock, 0.1);
    }
    const double waited = clock.now() - before;
    EXPECT_GE(waited, 0.1);
    EXPECT_LT(waited, 5.0);
    EXPECT_FALSE(g.gate.blocked());
}

TEST(RealTime, TicksThatFallDueDuringAWaitDoNotPileUp) {
    LoopGate g;
    const RealClock clock;
    QObject owner;
    std::vector<double> ticks;
    double blockEnded = 0;
    QtWindowTimer timer(g.gate, &owner, [&] {
        ticks.push_back(clock.now());
        if (ticks.size() == 1) {
            // The first tick waits ten intervals.
            blockOnEventLoop(g.gate, clock, 0.2);
            blockEnded = clock.now();
        }
    });
    timer.setInterval(20);
    timer.setEnabled(true);
    {
        Watchdog dog(10);
        QEventLoop loop;
        QTimer::singleShot(400, &loop, &QEventLoop::quit);
        loop.exec();
    }
    timer.setEnabled(false);
    ASSERT_GT(blockEnded, 0);
    // Right after the wait: the one tick that was due, not the ten that elapsed.
    int burst = 0;
    for (double t : ticks)
        if (t >= blockEnded && t < blockEnded + 0.01) ++burst;
    EXPECT_LE(burst, 2);
    EXPECT_GE(burst, 1);
    // And the timer goes on at its interval: about 180 ms at 20 ms after the wait.
    EXPECT_LT(ticks.size(), 1u + 2u + 12u);
}

// A tick that arrives once a wait is over but before the tick it held is handled joins that
// one: the timer ticks once after the wait, not twice.
TEST(EventGate, ALateTickJoinsTheTickHeldByAWait) {
    EventGate gate;
    int drainsAsked = 0;
    gate.requestDrain = [&] { ++drainsAsked; };
    const int timer = 0;
    int ticks = 0;
    gate.beginBlock();
    gate.tick(&timer, [&] { ++ticks; });
    gate.endBlock();
    ASSERT_GE(drainsAsked, 1);
    gate.tick(&timer, [&] { ++ticks; });
    EXPECT_EQ(ticks, 0);  // still waiting for the drain
    gate.drain();
    EXPECT_EQ(ticks, 1);
    // Once free again, a tick is handled at once.
    gate.tick(&timer, [&] { ++ticks; });
    EXPECT_EQ(ticks, 2);
}

// Ticks due at one wake-up are handled earliest first and, due at the same instant, in the
// order their timers were started (which is not the order they were made in). An instant
// shared by two timers is rare in real time (a tick woken a little early that starts a
// timer of its own interval), so the rule is checked on the schedule's own list.
TEST(RealTime, TicksDueTogetherAreHandledInTheOrderTheirTimersWereStarted) {
    std::vector<DueTick> due = {{.due = 2000, .order = 1, .id = 7},
                                {.due = 1000, .order = 9, .id = 1},
                                {.due = 1000, .order = 4, .id = 2},
                                {.due = 1000, .order = 6, .id = 3}};
    sortDueTicks(due);
    std::vector<quint64> ids;
    for (const DueTick& d : due) ids.push_back(d.id);
    EXPECT_EQ(ids, (std::vector<quint64>{2, 3, 1, 7}));
}

// ---- one schedule on both platforms ------------------------------------------------------

// One platform's timers, wait and clock, as the cases below use them: the real platform's
// own classes on the toolkit's event loop in real time, or the simulated platform in virtual
// time. The simulated platform is the one the screens' tests run on, so the two must agree.
class Rig {
  public:
    virtual ~Rig() = default;
    virtual std::unique_ptr<WindowTimer> timer(std::function<void()> onTick) = 0;
    virtual void block(double seconds) = 0;  // a blocking wait inside a handler
    virtual double now() const = 0;
    virtual void run(double seconds) = 0;  // the program idles, its timers ticking
    // How far a measured value may fall short of the exact schedule: the real platform may
    // wake a timer up to half a millisecond early (a load on the machine only delays ticks).
    virtual double slack() const = 0;
};

class RealRig final : public Rig {
  public:
    std::unique_ptr<WindowTimer> timer(std::function<void()> onTick) override {
        return std::make_unique<QtWindowTimer>(g_.gate, &owner_, std::move(onTick));
    }
    void block(double seconds) override { blockOnEventLoop(g_.gate, clock_, seconds); }
    double now() const override { return clock_.now(); }
    void run(double seconds) override {
        Watchdog dog(seconds + 20);
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
        loop.exec();
    }
    double slack() const override { return 0.001; }

  private:
    LoopGate g_;
    RealClock clock_;
    QObject owner_;
};

class SimRig final : public Rig {
  public:
    std::unique_ptr<WindowTimer> timer(std::function<void()> onTick) override {
        return sim_.makeTimer(&owner_, std::move(onTick));
    }
    void block(double seconds) override { sim_.blockFor(seconds); }
    double now() const override { return sim_.now(); }
    void run(double seconds) override { sim_.runFor(seconds); }
    double slack() const override { return 1e-9; }

  private:
    QTemporaryDir dir_;
    SimPlatform sim_{dir_.path(), dir_.path()};
    QObject owner_;
};

// A measured time span (or count of ticks) and the one the schedule gives.
struct Span {
    double measured, expected;
};

constexpr double kUnit = 0.05;  // the timers' interval: short, yet long beside a tick's work

// A step every third tick that waits two intervals, as a flash-word show's next word waits
// its speed's pause: the wait ends where a tick of the timer falls due, and the ticks that
// fell due during it are handled once, right after it, so the third tick after a wait comes
// two intervals after its end, wait after wait.
std::vector<Span> stepAfterAWait(Rig& rig) {
    std::vector<Span> spans;
    int count = 0;
    double started = 0, waitEnds = -1;
    auto t = rig.timer([&] {
        if (++count < 3) return;
        if (waitEnds >= 0) spans.push_back({rig.now() - waitEnds, 2 * kUnit});
        // Two intervals from the instant this tick fell due, however late it is handled.
        const double due = started + std::floor((rig.now() - started) / kUnit + 1e-6) * kUnit;
        waitEnds = due + 2 * kUnit;
        rig.block(waitEnds - rig.now());
        count = 0;
    });
    t->setInterval(int(kUnit * 1000));
    t->setEnabled(true);
    started = rig.now();
    rig.run(30 * kUnit);
    t->setEnabled(false);
    return spans;
}

// A page's cue timer stops at the page's end tick and waits there, as the automatic word
// reading does at a slow speed; the page turner's tick, held by that wait, starts the cue
// timer again: the next page's first cue comes one interval after the turn, never at once.
std::vector<Span> timerStartedInAHeldTick(Rig& rig) {
    std::vector<Span> spans;
    int cues = 0;
    bool pageDone = false;
    double turnedAt = -1;
    std::unique_ptr<WindowTimer> cue, turner;
    cue = rig.timer([&] {
        if (turnedAt >= 0) spans.push_back({rig.now() - turnedAt, kUnit});
        turnedAt = -1;
        if (++cues % 2 == 0) {
            cue->setEnabled(false);
            rig.block(3 * kUnit);
            pageDone = true;
        }
    });
    turner = rig.timer([&] {
        if (!pageDone) return;
        pageDone = false;
        turnedAt = rig.now();
        cue->setEnabled(true);
    });
    for (auto* t : {cue.get(), turner.get()}) {
        t->setInterval(int(kUnit * 1000));
        t->setEnabled(true);
    }
    rig.run(24 * kUnit);
    cue->setEnabled(false);
    turner->setEnabled(false);
    return spans;
}

// A timer that types a letter each interval starts, at the word's last letter, a timer of
// the same interval that says the word; the typing timer silences the sound each interval
// from then on, as automatic spelling does. Due together, the timer that was running
// already ticks first: one silencing tick comes before the word, so the word sounds a whole
// interval until the next one.
std::vector<Span> timerStartedBesideAnother(Rig& rig) {
    std::vector<Span> spans;
    int letters = 0, silencing = -1;
    std::unique_ptr<WindowTimer> say, type;  // made in this order, started the other way
    say = rig.timer([&] {
        spans.push_back({double(silencing), 1});
        silencing = -1;
        say->setEnabled(false);
    });
    type = rig.timer([&] {
        if (silencing >= 0) {
            ++silencing;
        } else if (++letters == 3) {  // the last letter
            letters = silencing = 0;
            say->setEnabled(true);
        }
    });
    say->setInterval(int(kUnit * 1000));
    type->setInterval(int(kUnit * 1000));
    type->setEnabled(true);
    rig.run(20 * kUnit);
    type->setEnabled(false);
    return spans;
}

struct TimerCase {
    const char* name;
    std::vector<Span> (*measure)(Rig&);
    size_t atLeast;  // spans measured
};

const TimerCase kTimerCases[] = {
    {"step after a wait", stepAfterAWait, 4},
    {"timer started in a held tick", timerStartedInAHeldTick, 3},
    {"timer started beside another", timerStartedBesideAnother, 3},
};

class Timers : public testing::TestWithParam<bool> {};

TEST_P(Timers, IsTheSameOnTheRealAndTheSimulatedPlatform) {
    for (const TimerCase& c : kTimerCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Rig> rig;
        if (GetParam())
            rig = std::make_unique<RealRig>();
        else
            rig = std::make_unique<SimRig>();
        const std::vector<Span> spans = c.measure(*rig);
        ASSERT_GE(spans.size(), c.atLeast);
        for (size_t i = 0; i < spans.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(spans[i].measured, spans[i].expected - rig->slack());
            // Late only as far as a loaded machine makes it.
            EXPECT_LE(spans[i].measured, spans[i].expected + (GetParam() ? 0.5 : 1e-9));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, Timers, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "Real" : "Simulated";
                         });

}  // namespace
}  // namespace bs
