/*
 * Maps an unlocked-level count to a scrollbar position, steps between neighbouring positions and
 * eases the bar toward one. It keeps no state, so the caller holds the target.
 */
#include "menu/LevelListScroll.h"

#include <algorithm>

namespace nm {
namespace {

constexpr int kLevelsPerTarget = 5;

// Index of `target` in the table, or -1 when it is not exactly one of its values.
int indexOf(float target) {
    // The exact float comparison works for targets copied from the table, not for an eased
    // scrollbar value.
    const auto* found =
        std::find(LevelListScroll::kTargets.begin(), LevelListScroll::kTargets.end(), target);
    return found == LevelListScroll::kTargets.end()
               ? -1
               : static_cast<int>(found - LevelListScroll::kTargets.begin());
}

}  // namespace

std::optional<float> LevelListScroll::targetFor(int unlockedLevels) {
    if (unlockedLevels < 0) return std::nullopt;
    const int last = static_cast<int>(kTargets.size()) - 1;
    // Counts 0 to 4 give entry 0 and 7 gives entry 1; 60 would give 12 and is capped at 11.
    return kTargets[static_cast<size_t>(std::min(unlockedLevels / kLevelsPerTarget, last))];
}

float LevelListScroll::next(float target) {
    const int i = indexOf(target);
    if (i < 0) return target;
    return kTargets[static_cast<size_t>(std::min(i + 1, static_cast<int>(kTargets.size()) - 1))];
}

float LevelListScroll::previous(float target) {
    const int i = indexOf(target);
    if (i < 0) return target;
    return kTargets[static_cast<size_t>(std::max(i - 1, 0))];
}

float LevelListScroll::ease(float value, float target, double frameSeconds) {
    // A 0.016 s frame covers 16% of the gap; the clamp stops long frames from overshooting.
    const float step = static_cast<float>(std::clamp(frameSeconds * 10.0, 0.0, 1.0));
    return value + (target - value) * step;
}

}  // namespace nm
