#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace nm {

class RoutineScheduler;
struct RoutineState;

// The coroutine type of every routine: `Routine OpenMainMenu() { co_await WaitForSeconds{6}; }`.
// A Routine does nothing until a component starts it; starting runs it up to its first wait.
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the frame to the scheduler, which owns it from then on.
    Handle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Names a started routine. Copyable; refers to nothing once the routine ends. Awaiting a handle
// waits until that routine ends (at once if it already has).
class RoutineHandle {
  public:
    RoutineHandle() = default;

    bool valid() const { return id_ != 0; }
    bool running() const;
    uint64_t id() const { return id_; }

    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}

    bool operator==(const RoutineHandle& other) const { return id_ == other.id_; }

  private:
    friend class RoutineScheduler;
    RoutineHandle(RoutineScheduler* scheduler, uint64_t id) : scheduler_(scheduler), id_(id) {}
    RoutineScheduler* scheduler_ = nullptr;
    uint64_t id_ = 0;
};

// Waits in game time, which stops while the time scale is 0.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits in real time, which runs on whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the frame has been rendered, before deferred destroys and scene loads.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame after the per-frame calls; does not suspend when already true.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace nm
