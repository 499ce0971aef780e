// The real platform's clock, timers and wait, on the toolkit's own event loop and in real
// time (short spans: these are the only tests that take wall-clock time).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/RealTime.h"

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

// A gate wired as the real platform wires it: held events drain from the event loop.
struct LoopGate {
    LoopGate() {
        gate.requestDrain = [this] {
            QMetaObject::invokeMethod(
                qApp, [this] { gate.drain(); }, Qt::QueuedConnection);
        };
    }
    EventGate gate;
};

TEST(RealTime, AWaitAcrossMidnightEndsAfterItsDuration) {
    // 23:59:59.950 by the clock's time of day.
    const RealClock clock(86400.0 - 0.05);
    LoopGate g;
    const double before = clock.now(), dayBefore = clock.timeOfDay();
    {
        Watchdog dog(10);
        blockOnEventLoop(g.gate, clock, 0.1);
    }
    const double waited = clock.now() - before;
    EXPECT_GT(dayBefore, 86399.0);
    EXPECT_LT(clock.timeOfDay(), 5.0);  // the time of day started again at midnight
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

TEST(RealTime, TimersDueTogetherTickInTheOrderTheyWereMadeAndARestartKeepsTheGrid) {
    // A page's cue timer (made first) stops at its last cue; the page turner, ticking at
    // the same interval, starts it again at its next tick. In exact time the restarted cue
    // timer falls due together with the turner, and ticks first, page after page: no
    // page loses a tick to the order in which two due timers happen to be woken.
    LoopGate g;
    QObject owner;
    std::vector<char> order;
    bool pageDone = false;
    int cues = 0, pages = 0;
    std::unique_ptr<QtWindowTimer> cue, turner;
    cue = std::make_unique<QtWindowTimer>(g.gate, &owner, [&] {
        order.push_back('c');
        if (++cues % 3 == 0) {
            cue->setEnabled(false);
            pageDone = true;
        }
    });
    turner = std::make_unique<QtWindowTimer>(g.gate, &owner, [&] {
        order.push_back('t');
        if (pageDone) {
            pageDone = false;
            ++pages;
            cue->setEnabled(true);
        }
    });
    cue->setInterval(15);
    turner->setInterval(15);
    cue->setEnabled(true);
    turner->setEnabled(true);
    {
        Watchdog dog(10);
        QEventLoop loop;
        QTimer::singleShot(600, &loop, &QEventLoop::quit);
        loop.exec();
    }
    cue->setEnabled(false);
    turner->setEnabled(false);
    ASSERT_GE(pages, 3);
    // Every turner tick comes right after a cue tick, at page ends too: the two stay on
    // one grid, the cue timer first (a turner that ticked first would tick twice in a row
    // at each page end, and each page would start a tick late).
    ASSERT_EQ(order.front(), 'c');
    for (size_t i = 1; i < order.size(); ++i) {
        if (order[i] == 't') {
            EXPECT_EQ(order[i - 1], 'c') << "tick " << i;
        }
    }
}

}  // namespace
}  // namespace bs
