/*
 * Keeps a value inside a range that may change at run time; setters and range changes all end in
 * apply, which constrains the value and tells the listeners only if it moved.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace nm {

float Slider::constrain(float value) const {
    // std::clamp needs its bounds in order, so a reversed range is sorted here.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::nearbyint(v) : v;
}

void Slider::apply(float value, bool notify) {
    if (std::isnan(value)) return;
    const float next = constrain(value);
    if (next == value_) return;
    value_ = next;
    if (!notify) return;
    // A copy: a listener may add listeners or set the value again.
    auto copy = listeners_;
    for (auto& listener : copy) listener(value_);
}

void Slider::setValue(float value) {
    apply(value, true);
}

void Slider::setValueWithoutNotify(float value) {
    apply(value, false);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    // Works for reversed ranges too: from 10 to 0, value 7 gives -3 / -10 = 0.3.
    return (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float normalized) {
    setValue(min_ + (max_ - min_) * normalized);
}

void Slider::setMinValue(float min) {
    if (std::isnan(min)) return;
    min_ = min;
    // Pulls the current value into the new range.
    apply(value_, true);
}

void Slider::setMaxValue(float max) {
    if (std::isnan(max)) return;
    max_ = max;
    apply(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    apply(value_, true);
}

}  // namespace nm
