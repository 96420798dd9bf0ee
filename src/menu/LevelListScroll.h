#pragma once

#include <array>
#include <optional>

namespace nm {

// The twelve resting positions of the level list's scrollbar, one per five levels, and the
// steps between them.
class LevelListScroll {
  public:
    static constexpr std::array<float, 12> kTargets{0.0f,     0.08958f, 0.17919f, 0.26858f,
                                                    0.36718f, 0.45622f, 0.54486f, 0.63832f,
                                                    0.7343f,  0.82332f, 0.91192f, 1.0f};

    // The position that shows the newest of `unlockedLevels`; nothing for a negative count.
    static std::optional<float> targetFor(int unlockedLevels);
    // The next and the previous position; a target that is none of them stays where it is.
    static float next(float target);
    static float previous(float target);
    // One frame of easing toward `target`.
    static float ease(float value, float target, double frameSeconds);
};

}  // namespace nm
