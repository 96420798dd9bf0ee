#pragma once

namespace nm {

class Engine;

// Puts the package's autopilot in the driver's seat of every gameplay scene the engine loads,
// in place of the on-screen controls, so whole runs play without a player.
class AutopilotDriver {
  public:
    static void install(Engine& engine);
};

}  // namespace nm
