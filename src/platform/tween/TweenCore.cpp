/*
 * Turns elapsed time into eased progress for a body. advance uses up the delay, moves the position
 * and calls goTo, which finds the loop and renders it; reaching the full length finishes the tween
 * and fires its completion. A nested tween is instead driven by its sequence's timeline through
 * goTo and fireComplete. Body calls can end the tween, so alive_ is tested again before further
 * steps.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace nm {
namespace {

// Sixty frames of 1/60 s add up to a hair under one second.
constexpr double kEndSlack = 1e-9;

}  // namespace

TweenCore::TweenCore(std::unique_ptr<TweenBody> body, double duration, Ease ease)
    : duration(duration), ease(ease), body_(std::move(body)) {}

bool TweenCore::isActive() const {
    if (!alive_) return false;
    if (!nested_) return true;
    auto parent = parent_.lock();
    return parent && parent->isActive();
}

bool TweenCore::linkedTo(const GameObject& object) const {
    return std::find(targets.begin(), targets.end(), &object) != targets.end();
}

double TweenCore::fullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * std::max(loops, 1);
}

void TweenCore::advance(double dt) {
    if (!alive_) return;
    if (!begun_ && delayElapsed_ < delay) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay) return;
        // The rest of the step after the delay counts as play time: 0.4 s waited plus 0.2 against
        // a 0.5 delay moves the tween 0.1.
        dt = delayElapsed_ - delay;
    }
    position_ += dt;
    const double full = fullDuration();
    if (position_ >= full - kEndSlack) {
        position_ = full;
        goTo(full);
        if (alive_) finish();
    } else {
        goTo(position_);
    }
}

void TweenCore::goTo(double time) {
    if (!begun_) {
        begun_ = true;
        body_->begin();
        if (!alive_) return;
    }
    if (duration <= 0.0) {
        body_->render(1.0);
        return;
    }
    // The very end belongs to the last loop: with duration 2 and 3 loops, time 5 is loop 2 at
    // local 1, and time 6 is still loop 2, at local 2, instead of the start of a loop 3.
    long long loop = std::max(loops, 1) - 1;
    double local = duration;
    if (time < fullDuration() - kEndSlack) {
        loop = static_cast<long long>(std::floor((time + kEndSlack) / duration));
        local = time - static_cast<double>(loop) * duration;
    }
    if (loop > renderedLoop_) {
        // Crossing into a new loop: close the one left behind so its end is seen.
        if (loopType == LoopType::Restart) {
            body_->render(1.0);
            if (!alive_) return;
            body_->restart();
        }
        renderedLoop_ = loop;
    }
    double progress = std::clamp(local / duration, 0.0, 1.0);
    if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0 - progress;
    // Linear (every sequence's default) stays in double so part boundaries land on their frame.
    body_->render(ease == Ease::Linear ? progress : easeValue(ease, static_cast<float>(progress)));
}

void TweenCore::complete() {
    if (!alive_ || nested_) return;
    const double full = fullDuration();
    if (std::isfinite(full)) {
        goTo(full);
    } else {
        // Endless loops have no final time to jump to; goTo makes sure the body has begun before
        // its end is shown.
        goTo(position_);
        if (alive_) body_->render(1.0);
    }
    if (alive_) finish();
}

void TweenCore::finish() {
    // Cleared first, so a callback that calls complete does not finish the tween twice.
    alive_ = false;
    fireComplete();
}

void TweenCore::rewind() {
    // begun_ stays set, so replaying does not read the start values again.
    renderedLoop_ = 0;
    if (begun_) body_->restart();
}

void TweenCore::fireComplete() {
    auto callback = std::exchange(onComplete, nullptr);
    if (callback) callback();
}

void TweenCore::nestIn(const std::shared_ptr<TweenCore>& sequence) {
    nested_ = true;
    parent_ = sequence;
}

}  // namespace nm
