#include "platform/EventGate.h"

#include <algorithm>

#include "platform/Platform.h"

namespace bs {

void EventGate::input(QObject* window, Handler fn) {
    if (ended_) return;
    if (blocked() || !held_.empty() || draining_) {
        held_.push_back({window, std::move(fn)});
        if (!blocked() && !draining_ && requestDrain) requestDrain();
        return;
    }
    run(fn);
    drain();
}

void EventGate::key(Handler fn) {
    if (ended_) return;
    if (blocked() || !held_.empty() || draining_) {
        held_.push_back({nullptr, std::move(fn), false});
        if (!blocked() && !draining_ && requestDrain) requestDrain();
        return;
    }
    run(fn);
    drain();
}

void EventGate::tick(const void* timer, Handler fn) {
    if (ended_) return;
    // A tick held from a wait goes first: a tick that arrives after the wait but before the
    // held ones are handled joins them, so a wait ends with one tick of a timer, not two.
    if (blocked() || !held_.empty() || draining_ || !due_.empty()) {
        // Ticks do not pile up: a timer that is already due stays due once.
        auto it =
            std::find_if(due_.begin(), due_.end(), [&](const Due& d) { return d.timer == timer; });
        if (it == due_.end()) due_.push_back({timer, std::move(fn)});
        if (!blocked() && !draining_ && requestDrain) requestDrain();
        return;
    }
    run(fn);
    drain();
}

void EventGate::forget(const void* timer) {
    due_.erase(
        std::remove_if(due_.begin(), due_.end(), [&](const Due& d) { return d.timer == timer; }),
        due_.end());
}

void EventGate::endBlock() {
    if (blockDepth_ > 0) --blockDepth_;
    // What was held is handled after the handler that blocked has returned.
    if (blockDepth_ == 0 && (!held_.empty() || !due_.empty()) && requestDrain) requestDrain();
}

void EventGate::drain() {
    if (draining_ || blocked()) return;
    draining_ = true;
    while (!ended_ && !blocked()) {
        if (!held_.empty()) {
            Held h = std::move(held_.front());
            held_.pop_front();
            if (h.window || !h.needsWindow) run(h.fn);
        } else if (!due_.empty() && (!mayRunDue || mayRunDue())) {
            Due d = std::move(due_.front());
            due_.erase(due_.begin());
            run(d.fn);
        } else {
            break;
        }
    }
    draining_ = false;
}

void EventGate::run(const Handler& fn) {
    if (ended_) return;
    try {
        fn();
    } catch (const ProgramEnded&) {
        ended_ = true;
        held_.clear();
        due_.clear();
        if (onEnded) onEnded();
    }
}

}  // namespace bs
