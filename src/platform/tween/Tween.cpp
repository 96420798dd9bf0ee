/*
 * Forwards handle calls to the shared TweenCore through a weak reference, so an expired handle
 * does nothing. Setters return the handle for chaining. Delay, loops and clock are ignored once
 * the tween is nested, because its sequence has already placed and measured it.
 */
#include "platform/tween/Tween.h"

namespace nm {

bool Tween::isActive() const {
    auto core = lock();
    return core && core->isActive();
}

void Tween::kill() {
    if (auto core = lock()) core->kill();
}

void Tween::complete() {
    if (auto core = lock()) core->complete();
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto core = lock(); core && core->alive()) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    auto core = lock();
    // The comparison also turns NaN into no delay.
    if (core && !core->begun() && !core->nested()) core->delay = seconds > 0.0 ? seconds : 0.0;
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (auto core = lock()) core->ease = ease;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    auto core = lock();
    if (core && !core->begun() && !core->nested()) {
        core->loops = loops == 0 ? 1 : loops;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::setUpdate(bool realTime) {
    auto core = lock();
    // A part runs on its sequence's clock, so a choice of its own is ignored.
    if (core && !core->nested()) core->realTime = realTime;
    return *this;
}

Tween& Tween::setLink(const GameObject& object) {
    // The outermost sequence is the one the runner checks against dying objects.
    for (TweenCore* core = lock().get(); core; core = core->parent()) {
        if (!core->linkedTo(object)) core->targets.push_back(&object);
    }
    return *this;
}

double Tween::duration() const {
    auto core = lock();
    return core ? core->duration : 0.0;
}

}  // namespace nm
