/*
 * Splits a label into prefix, number and suffix, then rewrites it each frame with a growing number
 * between the two. GetNumber() does the splitting, Animate() starts the count() routine, and
 * show() does the writing. The counting_ flag ties them together: while it is set, the label holds
 * a passing value that must not be read as the target.
 */
#include "packages/traffic/NumberCountAnimation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace nm {

void NumberCountAnimation::awake() {
    text_ = getComponent<Text>();
    if (!text_) Debug::warning("NumberCountAnimation on " + gameObject().name() + " has no Text");
}

void NumberCountAnimation::onDisable() {
    // Hidden mid-count (its routine stops): the label keeps the final number.
    if (!counting_) return;
    show(target_);
    counting_ = false;
}

void NumberCountAnimation::GetNumber() {
    if (!text_ || counting_) return;
    const std::string& label = text_->text();
    // Stored even when no number is found, so Animate() does not search the same text again.
    readFrom_ = label;
    size_t start = 0;
    while (start < label.size()) {
        const bool digit = std::isdigit(static_cast<unsigned char>(label[start])) != 0;
        // A minus belongs to the number only when a digit follows directly; a dash between words
        // is skipped.
        const bool sign = label[start] == '-' && start + 1 < label.size() &&
                          std::isdigit(static_cast<unsigned char>(label[start + 1])) != 0;
        if (digit || sign) break;
        ++start;
    }
    if (start == label.size()) {
        Debug::warning("NumberCountAnimation on " + gameObject().name() + ": no number in \"" +
                       label + "\"");
        hasNumber_ = false;
        return;
    }
    const char* begin = label.data() + start;
    const char* last = label.data() + label.size();
    // Stops at the first character that is not part of the number: "12.50 km" gives 12.5 and
    // leaves " km" as the suffix.
    const auto [end, error] = std::from_chars(begin, last, target_, std::chars_format::fixed);
    if (error != std::errc{}) {
        hasNumber_ = false;
        return;
    }
    const std::string_view number(begin, static_cast<size_t>(end - begin));
    const size_t point = number.find('.');
    // Counted from the text, since the value has lost trailing zeros: "12.50" gives 2, "1234"
    // gives 0.
    decimals_ = point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
    prefix_ = label.substr(0, start);
    suffix_ = std::string(end, last);
    hasNumber_ = true;
}

void NumberCountAnimation::Animate() {
    if (!text_ || !isActiveAndEnabled()) return;
    // A restart in mid-count keeps the known target.
    if (!counting_ && text_->text() != readFrom_) GetNumber();
    if (!hasNumber_) return;
    // Ends the earlier count first, or two routines would write to the same label.
    stopRoutine(routine_);
    counting_ = true;
    show(0.0);
    routine_ = startRoutine(count());
}

Routine NumberCountAnimation::count() {
    double elapsed = 0.0;
    while (elapsed < duration) {
        co_await NextFrame{};
        elapsed += Time::unscaledDeltaTime();
        // Halfway through the duration a target of 1234 shows 617. The cap keeps a long last frame
        // from showing more than the target.
        show(target_ * std::min(1.0, elapsed / std::max(duration, 1e-6f)));
    }
    // A duration of zero skips the loop and lands here at once.
    show(target_);
    counting_ = false;
}

void NumberCountAnimation::show(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals_, value);
    text_->setText(prefix_ + digits + suffix_);
}

void NumberCountAnimation::animateAll(GameObject& root) {
    for (auto& component : root.components()) {
        if (auto* counter = dynamic_cast<NumberCountAnimation*>(component.get())) {
            counter->Animate();
            // Does nothing while the count just begun is running; on a label that could not start,
            // it reads the number for later.
            counter->GetNumber();
        }
    }
    for (auto& child : root.children()) animateAll(*child);
}

}  // namespace nm
