#pragma once

#include "platform/Math.h"

namespace nm {

// The colours of the game's screens, so every panel and button matches.
struct UiPalette {
    static constexpr Color kBackground{0.09f, 0.11f, 0.20f, 1.0f};
    static constexpr Color kPanel{0.13f, 0.16f, 0.28f, 0.97f};
    static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.65f};
    static constexpr Color kAccent{1.0f, 0.56f, 0.10f, 1.0f};
    static constexpr Color kSecondary{0.20f, 0.50f, 0.95f, 1.0f};
    static constexpr Color kText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kMutedText{0.74f, 0.79f, 0.90f, 1.0f};
};

}  // namespace nm
