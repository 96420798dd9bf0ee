#pragma once

#include <memory>

namespace nm {

class Engine;

// Puts the package's autopilot in the driver's seat of every gameplay scene the engine loads,
// in place of the on-screen controls, so whole runs play without a player. With `on`, only
// while it holds true: a script can hand the next runs back to the controls.
class AutopilotDriver {
  public:
    static void install(Engine& engine, std::shared_ptr<const bool> on = nullptr);
};

}  // namespace nm
