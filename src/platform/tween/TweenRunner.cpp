/*
 * Keeps tween cores in two lists: new ones wait in `added_` and join `tweens_` when a step begins,
 * so a callback that starts a tween never grows the list being walked. Killing only marks a core,
 * and the end of a step drops the marked ones. Cores nested in a sequence are skipped throughout
 * and dropped the same way, since the sequence moves them.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/tween/SequenceTimeline.h"

namespace nm {

TweenRunner::TweenRunner() : seeds_(std::random_device{}()) {}

std::shared_ptr<TweenCore> TweenRunner::track(std::shared_ptr<TweenCore> core) {
    added_.push_back(core);
    return core;
}

Tween TweenRunner::add(std::unique_ptr<TweenBody> body, double duration, Ease ease,
                       const GameObject* target) {
    // NaN, infinity and negative lengths all become 0, so the core never holds a length it can't
    // reach.
    const double length = std::isfinite(duration) && duration > 0.0 ? duration : 0.0;
    auto core = std::make_shared<TweenCore>(std::move(body), length, ease);
    if (target) core->targets.push_back(target);
    // A target already on its way out (a hidden call made while it is destroyed) has had its
    // tweens killed; a new one would outlive it.
    if (target && target->isDestroyed()) core->kill();
    return Tween(track(std::move(core)));
}

std::shared_ptr<TweenCore> TweenRunner::addSequence() {
    // The timeline needs a reference to its core, so the core is made first without a body and
    // gets one before it is tracked.
    auto core = std::make_shared<TweenCore>(nullptr, 0.0, Ease::Linear);
    core->setBody(std::make_unique<SequenceTimeline>(*core));
    return track(std::move(core));
}

void TweenRunner::step(double gameDelta, double realDelta) {
    // Moving leaves null pointers behind in `added_`, so it must be cleared before a callback can
    // reach code that walks both lists.
    for (auto& core : added_) tweens_.push_back(std::move(core));
    added_.clear();
    // Index loop over what was there when the step began; callbacks add to `added_` only.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& core = *tweens_[i];
        // An earlier tween's callback in this same step may have killed this one or put it in a
        // sequence.
        if (core.nested() || !core.alive()) continue;
        core.advance(core.realTime ? realDelta : gameDelta);
    }
    // Erasing waits for the loop to end, so indexes and the `core` reference hold while callbacks
    // run.
    std::erase_if(tweens_, [](const auto& core) { return core->nested() || !core->alive(); });
}

void TweenRunner::killTweensOf(const GameObject& object) {
    for (auto* list : {&tweens_, &added_}) {
        for (auto& core : *list) {
            // Only a flag is set, so a callback may call this in mid-step without shifting the
            // list. Parts of a sequence are left to the sequence's own links.
            if (!core->nested() && core->linkedTo(object)) core->kill();
        }
    }
}

void TweenRunner::killUnlinked() {
    for (auto* list : {&tweens_, &added_}) {
        for (auto& core : *list) {
            if (!core->nested() && core->targets.empty()) core->kill();
        }
    }
}

size_t TweenRunner::activeCount() const {
    size_t n = 0;
    for (const auto* list : {&tweens_, &added_}) {
        n += std::count_if(list->begin(), list->end(),
                           [](const auto& core) { return !core->nested() && core->alive(); });
    }
    return n;
}

}  // namespace nm
