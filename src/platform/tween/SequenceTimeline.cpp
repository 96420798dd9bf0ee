#include "platform/tween/SequenceTimeline.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenCore.h"

namespace nm {
namespace {

constexpr double kEndSlack = 1e-9;

}  // namespace

void SequenceTimeline::insert(double at, std::shared_ptr<TweenCore> tween) {
    const double length = tween->fullDuration();
    parts_.push_back({at, length, std::move(tween), nullptr, false});
    extendTo(at + length);
}

void SequenceTimeline::insertCallback(double at, std::function<void()> callback) {
    parts_.push_back({at, 0.0, nullptr, std::move(callback), false});
    extendTo(at);
}

void SequenceTimeline::render(double progress) {
    const double head = duration_ > 0.0 ? std::clamp(progress, 0.0, 1.0) * duration_ : 0.0;
    const bool forward = head >= head_;
    // Index loops: a callback may kill the sequence, never add to it (it has started).
    if (forward) {
        for (size_t i = 0; i < parts_.size() && owner_.alive(); ++i) play(parts_[i], head, true);
    } else {
        for (size_t i = parts_.size(); i > 0 && owner_.alive(); --i) {
            play(parts_[i - 1], head, false);
        }
    }
    head_ = head;
}

void SequenceTimeline::play(Part& part, double head, bool forward) {
    if (part.callback) {
        if (forward && part.at > head_ + kEndSlack && part.at <= head + kEndSlack) {
            auto callback = part.callback;
            callback();
        }
        return;
    }
    if (!part.tween->alive()) return;
    const double low = std::min(head_, head);
    const double high = std::max(head_, head);
    const double end = part.at + part.length;
    if (high < part.at) return;
    if (low >= end && part.done) return;
    // Start plus length may not add back up to the end exactly.
    const double local =
        head >= end - kEndSlack ? part.length : std::clamp(head - part.at, 0.0, part.length);
    part.tween->goTo(local);
    if (forward && !part.done && local >= part.length && owner_.alive()) {
        part.done = true;
        part.tween->fireComplete();
    }
}

void SequenceTimeline::restart() {
    // Parts that have shown something go back to their start, latest first, before the
    // playhead runs again from zero.
    for (size_t i = parts_.size(); i > 0 && owner_.alive(); --i) {
        Part& part = parts_[i - 1];
        if (part.tween && part.tween->begun() && part.tween->alive()) part.tween->goTo(0.0);
    }
    head_ = -1.0;
    for (Part& part : parts_) {
        part.done = false;
        if (part.tween) part.tween->rewind();
    }
}

}  // namespace nm
