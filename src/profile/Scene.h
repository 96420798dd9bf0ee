#pragma once

namespace nm {

// Build indices of the four scenes.
struct Scene {
    static constexpr int Splash = 0;
    static constexpr int MainMenu = 1;
    static constexpr int Loading = 2;
    static constexpr int Gameplay = 3;
};

}  // namespace nm
