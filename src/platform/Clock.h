#pragma once

#include <chrono>

namespace nm {

// Where the frame loop reads real time from: the steady clock in the app, a hand-advanced
// clock in tests and the simulator.
class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual double seconds() const = 0;
};

class RealClock : public ClockSource {
  public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock : public ClockSource {
  public:
    double seconds() const override { return now_; }
    void advance(double dt) { now_ += dt; }

  private:
    double now_ = 0.0;
};

}  // namespace nm
