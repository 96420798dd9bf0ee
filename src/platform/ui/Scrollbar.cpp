/*
 * Holds a scroll value and a handle size, both clamped to 0..1; the value setters and a change of
 * step count go through apply, which snaps, compares and then tells the listeners.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace nm {

void Scrollbar::apply(float value, bool notify) {
    if (std::isnan(value)) return;
    float next = std::clamp(value, 0.0f, 1.0f);
    if (steps_ > 1) {
        const float intervals = static_cast<float>(steps_ - 1);
        // Five steps make four intervals: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
        next = std::nearbyint(next * intervals) / intervals;
    }
    if (next == value_) return;
    value_ = next;
    if (!notify) return;
    // A copy: a listener may add listeners or set the value again.
    auto copy = listeners_;
    for (auto& listener : copy) listener(value_);
}

void Scrollbar::setValue(float value) {
    apply(value, true);
}

void Scrollbar::setValueWithoutNotify(float value) {
    apply(value, false);
}

void Scrollbar::setSize(float size) {
    if (std::isnan(size)) return;
    size_ = std::clamp(size, 0.0f, 1.0f);
}

void Scrollbar::setNumberOfSteps(int steps) {
    steps_ = std::max(steps, 0);
    // The current value may lie between the new steps, so it is snapped again.
    apply(value_, true);
}

}  // namespace nm
