#pragma once

namespace nm {

class Engine;
class GameObject;
class LevelManager;
class MobileControls;
class SoundManager;

// The gameplay scene's interface as its editor data would lay it out: the run's panels, the
// heads-up strips and the on-screen driving controls, under the names the run switches.
struct GameplayHud {
    GameObject* gameplayCanvas = nullptr;  // the traffic package's own
    MobileControls* controls = nullptr;
    SoundManager* sound = nullptr;  // built with the pause settings

    // Builds the interface and points the level manager's fields at its objects.
    static GameplayHud build(Engine& engine, LevelManager& run);
};

}  // namespace nm
