#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace nm {

// A value between a minimum and a maximum. Listeners hear every change of the value, whether
// it comes from the player, from code or from a new range that clamps it; setting the same
// value again is not a change.
class Slider : public Component {
  public:
    using Listener = std::function<void(float)>;

    bool interactable = true;

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Whole numbers round halves to the even neighbour (2.5 gives 2).
    bool wholeNumbers() const { return wholeNumbers_; }
    // A reversed range is taken as given: the value stays between the two ends.
    void setMinValue(float min);
    void setMaxValue(float max);
    void setWholeNumbers(bool whole);

    void addOnValueChanged(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

  private:
    float constrain(float value) const;
    void apply(float value, bool notify);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    std::vector<Listener> listeners_;
};

}  // namespace nm
