/*
 * Runs coroutines through the phases of a frame. Starting a routine puts its state in the table
 * and runs it to its first wait, where an awaitable queues a ticket in the timers or one of the
 * lists. runDue and runEndOfFrame turn due tickets back into resumed routines through wake(). A
 * routine that ends or is stopped leaves the table, its frame is destroyed and the routines
 * awaiting it become ready.
 */
#include "platform/RoutineScheduler.h"

#include <utility>

namespace nm {

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
    auto handle = routine.release();
    if (!handle) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->handle = handle;
    state->owner = owner;
    state->scheduler = this;
    // Set before run(), because the first await already reads it.
    handle.promise().state = state.get();
    RoutineState& s = *state;
    states_.emplace(s.id, std::move(state));
    // Built before run(), since a routine that ends without waiting is freed in there and s with
    // it.
    RoutineHandle result(this, s.id);
    run(s);
    return result;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    stop(handle.id());
}

void RoutineScheduler::stop(uint64_t id) {
    auto it = states_.find(id);
    if (it == states_.end()) return;
    RoutineState& s = *it->second;
    if (s.running) {
        // A frame cannot be destroyed while it executes; run() finishes it once it suspends.
        s.stopRequested = true;
    } else {
        finish(s);
    }
}

void RoutineScheduler::stopAll() {
    // The ids are copied first because stop() erases from the table being walked.
    std::vector<uint64_t> ids;
    ids.reserve(states_.size());
    for (auto& [id, s] : states_) ids.push_back(id);
    for (uint64_t id : ids) stop(id);
}

bool RoutineScheduler::isRunning(uint64_t id) const {
    auto it = states_.find(id);
    return it != states_.end() && !it->second->stopRequested;
}

RoutineState::Ticket RoutineScheduler::suspend(RoutineState& s) {
    // Makes earlier tickets stale: one taken at seq 3 no longer matches once the routine suspends
    // again at 4, and wake() drops it.
    ++s.seq;
    return {s.id, s.seq};
}

void RoutineScheduler::waitGame(RoutineState& s, double seconds) {
    auto t = suspend(s);
    gameTimers_.push(gameNow_ + seconds, t.id, t.seq);
}

void RoutineScheduler::waitReal(RoutineState& s, double seconds) {
    auto t = suspend(s);
    realTimers_.push(realNow_ + seconds, t.id, t.seq);
}

void RoutineScheduler::waitNextFrame(RoutineState& s) {
    nextFrame_.push_back(suspend(s));
}

void RoutineScheduler::waitEndOfFrame(RoutineState& s) {
    endOfFrame_.push_back(suspend(s));
}

void RoutineScheduler::waitUntil(RoutineState& s, std::function<bool()> predicate) {
    s.predicate = std::move(predicate);
    predicates_.push_back(suspend(s));
}

void RoutineScheduler::waitFor(RoutineState& s, uint64_t target) {
    auto t = suspend(s);
    auto it = states_.find(target);
    if (it == states_.end()) {
        // The target has already ended, so nothing would wake this ticket; the ready list does.
        ready_.push_back(t);
    } else {
        it->second->waiters.push_back(t);
    }
}

void RoutineScheduler::wake(const Ticket& t) {
    auto it = states_.find(t.id);
    if (it == states_.end()) return;
    RoutineState& s = *it->second;
    if (s.seq != t.seq || s.stopRequested || s.running) return;
    run(s);
}

void RoutineScheduler::run(RoutineState& s) {
    s.running = true;
    // Cleared before resuming, because the resumed routine may store the predicate of its next
    // wait.
    s.predicate = nullptr;
    s.handle.resume();
    s.running = false;
    if (s.handle.done() || s.stopRequested) finish(s);
}

void RoutineScheduler::finish(RoutineState& s) {
    auto node = states_.extract(s.id);
    if (node.empty()) return;
    auto state = std::move(node.mapped());
    // Destroying the frame runs the destructors of the routine's locals; they may stop or start
    // other routines, which is why the state has already left the table.
    state->handle.destroy();
    // Queued rather than resumed here, so waiters run from runReady() and not inside whatever code
    // stopped the routine.
    for (const Ticket& w : state->waiters) ready_.push_back(w);
}

void RoutineScheduler::runReady() {
    while (!ready_.empty()) {
        // Taken out whole, since waking can append to ready_. The outer loop repeats, so if A
        // awaits B and B awaits C, the end of C can carry through to A in one call.
        auto batch = std::exchange(ready_, {});
        for (const Ticket& t : batch) wake(t);
    }
}

void RoutineScheduler::runPredicates() {
    // A routine that begins another WaitUntil when woken joins the new list and is next checked in
    // a later pass.
    auto waiting = std::exchange(predicates_, {});
    for (const Ticket& t : waiting) {
        auto it = states_.find(t.id);
        if (it == states_.end() || it->second->seq != t.seq) continue;
        RoutineState& s = *it->second;
        if (s.predicate && s.predicate()) {
            wake(t);
        } else {
            predicates_.push_back(t);
        }
    }
}

void RoutineScheduler::runDue() {
    runReady();
    gameTimers_.drain(gameNow_, [this](const TimerQueue::Entry& e) { wake({e.id, e.seq}); });
    realTimers_.drain(realNow_, [this](const TimerQueue::Entry& e) { wake({e.id, e.seq}); });
    // Swapped out first: a routine woken from this list that awaits NextFrame again waits for the
    // next call instead of extending this loop.
    auto frame = std::exchange(nextFrame_, {});
    for (const Ticket& t : frame) wake(t);
    runPredicates();
    runReady();
}

void RoutineScheduler::runEndOfFrame() {
    auto due = std::exchange(endOfFrame_, {});
    for (const Ticket& t : due) wake(t);
    // Lets routines go on in this phase if the one they awaited has just ended.
    runReady();
}

}  // namespace nm
