#pragma once
// The one door through which keys, clicks, close boxes and timer ticks reach the
// program's handlers. While a handler blocks (a wait, a synchronous sound) the gate holds
// input events in their order and remembers at most one due tick per timer; they are
// handled once the program is free again, inputs first (as a window system delivers its
// input before its timer messages).

#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <vector>

namespace bs {

class EventGate {
  public:
    using Handler = std::function<void()>;
    // Asked when the program ends: the real platform leaves the process.
    std::function<void()> onEnded;
    // Asked to drain again later (the real platform posts it to the event loop).
    std::function<void()> requestDrain;
    // Asked before a due tick is handled while draining; the simulated platform stops at
    // the end of the virtual time it was asked to run.
    std::function<bool()> mayRunDue;

    // An input event for a window: handled now if the program is free, else held. The
    // event is dropped if its window is gone by the time it would be handled.
    void input(QObject* window, Handler fn);
    // A key: as the window system delivers it, to whatever has the keyboard focus when it
    // is handled (the handler finds that out), so a key held during a wait that ends on
    // another screen reaches that screen. Never dropped.
    void key(Handler fn);
    // A timer elapsed: handled now if the program is free, else marked due (once).
    void tick(const void* timer, Handler fn);
    // A timer is gone or disabled: forget its due tick.
    void forget(const void* timer);

    void beginBlock() { ++blockDepth_; }
    void endBlock();
    bool blocked() const { return blockDepth_ > 0; }
    bool idle() const { return blockDepth_ == 0 && held_.empty() && due_.empty(); }

    // Handle the held events while the program is free.
    void drain();
    // Run one handler; ProgramEnded stops it and marks the program ended.
    void run(const Handler& fn);

    bool ended() const { return ended_; }
    void markEnded() { ended_ = true; }

  private:
    struct Held {
        QPointer<QObject> window;
        Handler fn;
        bool needsWindow = true;
    };
    struct Due {
        const void* timer;
        Handler fn;
    };
    int blockDepth_ = 0;
    bool ended_ = false;
    bool draining_ = false;
    std::deque<Held> held_;
    std::vector<Due> due_;
};

}  // namespace bs
