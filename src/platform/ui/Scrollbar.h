#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace nm {

// A scroll position 0..1 with a handle of a given size. With two or more steps the value
// snaps to them (steps 0 and 1 mean continuous). Listeners hear every change of the value.
class Scrollbar : public Component {
  public:
    using Listener = std::function<void(float)>;

    bool interactable = true;

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);

    // The handle's share of the track, 0..1.
    float size() const { return size_; }
    void setSize(float size);

    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int steps);

    void addOnValueChanged(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

  private:
    void apply(float value, bool notify);

    float value_ = 0.0f;
    float size_ = 0.2f;
    int steps_ = 0;
    std::vector<Listener> listeners_;
};

}  // namespace nm
