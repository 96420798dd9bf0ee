/*
 * Carries out what a component asks of its object and engine: switching itself on and off, running
 * routines and making delayed calls. Most of it forwards to the engine's services with `this` as
 * the owner; the component itself keeps the ids of its routines, so that `stopAllRoutines` can
 * reach them.
 */
#include "platform/Component.h"

#include <algorithm>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InstanceSlot.h"

namespace nm {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Engine& Component::engine() const {
    return gameObject_->engine();
}
PrefStore& Component::prefs() const {
    return engine().prefs();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is kept even when no callback runs: before `awake`, after destruction or under an
    // inactive object.
    if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        onEnable();
        engine().world().enqueueStart(*this);
    } else {
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Only the object's activity counts here, not `enabled_`: a disabled component on an active
    // object can still start routines.
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        Debug::warning("Routine not started: " + gameObject_->name() + " is inactive");
        return {};
    }
    auto& scheduler = engine().routines();
    // Finished routines leave their ids behind; prune when the list has doubled, so starting
    // many routines stays linear.
    if (routines_.size() >= pruneAt_) {
        std::erase_if(routines_, [&](uint64_t id) { return !scheduler.isRunning(id); });
        // With 20 of 32 ids still running the next prune comes at 40; with 10 it stays at the
        // floor of 32.
        pruneAt_ = std::max<size_t>(32, routines_.size() * 2);
    }
    RoutineHandle handle = scheduler.start(std::move(routine), this);
    if (handle.running()) routines_.push_back(handle.id());
    return handle;
}

void Component::stopRoutine(RoutineHandle& handle) {
    engine().routines().stop(handle);
    // The caller's handle is emptied, but the id stays in `routines_` until a prune or
    // `stopAllRoutines`.
    handle = {};
}

void Component::stopAllRoutines() {
    // Takes the list away first, so the loop does not depend on `routines_` staying unchanged
    // while routines stop.
    auto ids = std::move(routines_);
    routines_.clear();
    for (uint64_t id : ids) engine().routines().stop(id);
}

void Component::invoke(std::string_view name, double delay, std::function<void()> fn) {
    // The due time is absolute, game time now plus the delay. The 0.0 sits where `invokeRepeating`
    // passes its rate.
    engine().invokes().schedule(this, name, Time::time() + delay, 0.0, std::move(fn));
}

void Component::invokeRepeating(std::string_view name, double delay, double rate,
                                std::function<void()> fn) {
    engine().invokes().schedule(this, name, Time::time() + delay, rate, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    engine().invokes().cancel(this, name);
}
void Component::cancelInvoke() {
    engine().invokes().cancelAll(this);
}
bool Component::isInvoking(std::string_view name) const {
    return engine().invokes().isPending(this, name);
}
bool Component::isInvoking() const {
    return engine().invokes().isPending(this);
}

void Component::attachSlot(InstanceSlotBase* slot) {
    slots_.push_back(slot);
}

void Component::detachSlot(InstanceSlotBase* slot) {
    std::erase(slots_, slot);
}

}  // namespace nm
