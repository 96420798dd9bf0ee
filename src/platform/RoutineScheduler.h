#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Routine.h"
#include "platform/TimerQueue.h"

namespace nm {

class Component;

struct RoutineState {
    struct Ticket {
        uint64_t id;
        uint32_t seq;
    };

    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t seq = 0;  // bumped at every suspension; stale wake-ups carry an older one
    bool running = false;
    bool stopRequested = false;
    std::function<bool()> predicate;
    std::vector<Ticket> waiters;
    RoutineScheduler* scheduler = nullptr;
};

// Owns every running routine frame and wakes routines when their wait is over.
class RoutineScheduler {
  public:
    ~RoutineScheduler();

    RoutineHandle start(Routine routine, Component* owner);
    // Harmless on a finished, stopped or empty handle. A routine that stops itself ends at its
    // next wait.
    void stop(const RoutineHandle& handle);
    void stop(uint64_t id);
    void stopAll();
    bool isRunning(uint64_t id) const;
    size_t count() const { return states_.size(); }

    void setNow(double gameTime, double realTime) {
        gameNow_ = gameTime;
        realNow_ = realTime;
    }
    // Frame phases.
    void runDue();
    void runEndOfFrame();

    // Called by the awaitables of the suspending routine.
    void waitGame(RoutineState& s, double seconds);
    void waitReal(RoutineState& s, double seconds);
    void waitNextFrame(RoutineState& s);
    void waitEndOfFrame(RoutineState& s);
    void waitUntil(RoutineState& s, std::function<bool()> predicate);
    void waitFor(RoutineState& s, uint64_t target);

  private:
    using Ticket = RoutineState::Ticket;

    Ticket suspend(RoutineState& s);
    void wake(const Ticket& t);
    void run(RoutineState& s);
    void finish(RoutineState& s);
    void runReady();
    void runPredicates();

    std::unordered_map<uint64_t, std::unique_ptr<RoutineState>> states_;
    TimerQueue gameTimers_;
    TimerQueue realTimers_;
    std::vector<Ticket> nextFrame_;
    std::vector<Ticket> endOfFrame_;
    std::vector<Ticket> predicates_;
    std::vector<Ticket> ready_;
    double gameNow_ = 0.0;
    double realNow_ = 0.0;
    uint64_t nextId_ = 1;
};

}  // namespace nm
