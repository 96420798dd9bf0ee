/*
 * Builds a sequence's timeline through a chainable handle. Tweens go through place, which checks
 * both sides, moves the part's delay into its start time and hands it to the timeline; callbacks
 * and intervals need only the check in open. Each addition copies the timeline's length back to
 * the core's duration, from which the core works out progress. Calls on an expired handle do
 * nothing.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/tween/SequenceTimeline.h"

namespace nm {
namespace {

double validTime(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

}  // namespace

std::shared_ptr<TweenCore> Sequence::open() const {
    auto core = lock();
    if (!core) return nullptr;
    if (core->begun() || core->nested() || !core->alive()) {
        Debug::warning("Sequence has started or is nested; nothing added");
        return nullptr;
    }
    return core;
}

SequenceTimeline& Sequence::timeline(TweenCore& core) {
    return static_cast<SequenceTimeline&>(core.body());
}

// On a 2 s timeline, appending a 1 s tween with a 0.5 s delay starts it at 2.5 and stretches the
// sequence to 3.5.
void Sequence::place(double at, const Tween& tween, bool updateLastStart) {
    auto self = open();
    if (!self) return;
    auto part = tween.lock();
    if (!part || part == self || part->begun() || part->nested() || !part->alive()) {
        Debug::warning("Tween not added to the sequence: it has started, ended or is nested");
        return;
    }
    SequenceTimeline& line = timeline(*self);
    const double start = validTime(at) + part->delay;
    part->delay = 0.0;
    // Endless loops become one before insert measures the part; otherwise its length, and so the
    // sequence's, would be infinite.
    part->loops = std::max(part->loops, 1);
    part->nestIn(self);
    for (const GameObject* target : part->targets) {
        if (!self->linkedTo(*target)) self->targets.push_back(target);
    }
    if (updateLastStart) line.setLastStart(start);
    line.insert(start, part);
    self->duration = line.duration();
}

Sequence& Sequence::append(const Tween& tween) {
    if (auto self = lock()) place(timeline(*self).duration(), tween, true);
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    if (auto self = lock()) place(timeline(*self).lastStart(), tween, false);
    return *this;
}

Sequence& Sequence::insert(double at, const Tween& tween) {
    place(at, tween, true);
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    if (auto self = open()) {
        SequenceTimeline& line = timeline(*self);
        // Set before extending, so a join after an interval starts with the gap, not after it.
        line.setLastStart(line.duration());
        line.extendTo(line.duration() + validTime(seconds));
        self->duration = line.duration();
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (auto self = lock()) insertCallback(timeline(*self).duration(), std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(double at, std::function<void()> callback) {
    if (auto self = open()) {
        timeline(*self).insertCallback(validTime(at), std::move(callback));
        self->duration = timeline(*self).duration();
    }
    return *this;
}

}  // namespace nm
