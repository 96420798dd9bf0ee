/*
 * Ties coroutine frames to the scheduler that resumes them. Each await_suspend takes the
 * RoutineState from the waiting routine's promise and has that state's scheduler queue it.
 * RoutineScheduler::start sets that pointer before the first resume, so these waits work only
 * inside a started routine.
 */
#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/Debug.h"
#include "platform/RoutineScheduler.h"

namespace nm {

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine ends; the player never sees the exception.
    try {
        // Rethrown so that the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Debug::error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Debug::error("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroyed first, or overwriting the handle would leak this frame.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Empty after release(), so a started routine's frame is left to the scheduler.
    if (handle_) handle_.destroy();
}

bool RoutineHandle::running() const {
    // A default handle has no scheduler and counts as ended, so awaiting it does not suspend.
    return scheduler_ && scheduler_->isRunning(id_);
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
    auto& s = *waiter.promise().state;
    s.scheduler->waitFor(s, id_);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->waitGame(s, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->waitReal(s, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->waitNextFrame(s);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->waitEndOfFrame(s);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& s = *h.promise().state;
    s.scheduler->waitUntil(s, predicate);
}

}  // namespace nm
