#pragma once

#include <functional>
#include <utility>

#include "platform/Math.h"
#include "platform/tween/TweenBody.h"

namespace nm {

// Moves one value (float, Vec2 or Vec3) from where it is at the start to an end value.
template <class T>
class ValueTween : public TweenBody {
  public:
    ValueTween(std::function<T()> get, std::function<void(const T&)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

    void begin() override { from_ = get_(); }
    void render(double progress) override { set_(lerp(from_, to_, static_cast<float>(progress))); }

  private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T from_{};
    T to_;
};

}  // namespace nm
