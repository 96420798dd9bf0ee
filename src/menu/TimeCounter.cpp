/*
 * Takes each frame's time off the count, shows the rounded seconds left and stops itself at zero.
 */
#include "menu/TimeCounter.h"

#include <cmath>
#include <string>

#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace nm {
namespace {

constexpr float kCountdownSeconds = 5.0f;

void show(Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

}  // namespace

void TimeCounter::StartTimer() {
    decreaseTimer = true;
    timeLeft = kCountdownSeconds;
}

void TimeCounter::update() {
    if (!decreaseTimer) return;
    timeLeft -= static_cast<float>(Time::deltaTime());
    // Rounds to the nearest second: 4.6 shows 5, 0.4 shows 0.
    show(timerText, std::to_string(std::lround(timeLeft)));
    if (timeLeft <= 0.0f) {
        decreaseTimer = false;
        // A long last frame can overshoot to a negative number, so 0 is written outright.
        show(timerText, "0");
    }
}

}  // namespace nm
