/*
 * Runs named calls when game time reaches them. The call table decides what is still wanted, while
 * the timer queue only says when to look; runDue joins the two by id.
 */
#include "platform/InvokeScheduler.h"

#include <vector>

namespace nm {

void InvokeScheduler::schedule(Component* owner, std::string_view name, double due,
                               double repeatRate, std::function<void()> fn) {
    uint64_t id = nextId_++;
    calls_.emplace(id, Call{owner, std::string(name), repeatRate, due, std::move(fn)});
    timers_.push(due, id, 0);
}

void InvokeScheduler::cancel(const Component* owner, std::string_view name) {
    // Removes every call of that owner and name. Their timers stay queued and are ignored when
    // they come up.
    std::erase_if(
        calls_, [&](const auto& kv) { return kv.second.owner == owner && kv.second.name == name; });
}

void InvokeScheduler::cancelAll(const Component* owner) {
    std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == owner; });
}

bool InvokeScheduler::isPending(const Component* owner, std::string_view name) const {
    for (const auto& [id, call] : calls_) {
        if (call.owner == owner && call.name == name) return true;
    }
    return false;
}

bool InvokeScheduler::isPending(const Component* owner) const {
    for (const auto& [id, call] : calls_) {
        if (call.owner == owner) return true;
    }
    return false;
}

void InvokeScheduler::runDue(double gameTime) {
    timers_.drain(gameTime, [&](const TimerQueue::Entry& e) {
        auto it = calls_.find(e.id);
        if (it == calls_.end()) return;  // cancelled
        // Copy out first: the call may cancel or schedule calls of its own.
        auto fn = it->second.fn;
        if (it->second.repeatRate > 0.0) {
            // Counts from the planned time, not from now, so delays do not add up: due 1.0 with
            // rate 0.5, run at 1.2, is next due at 1.5.
            it->second.due += it->second.repeatRate;
            timers_.push(it->second.due, e.id, 0);
        } else {
            calls_.erase(it);
        }
        // Runs last, when the table is already up to date, so a repeating call can cancel itself.
        fn();
    });
}

}  // namespace nm
