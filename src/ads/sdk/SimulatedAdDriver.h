#pragma once

#include "platform/Component.h"

namespace nm {

class SimulatedAdNetworks;

// Runs the simulated ad networks in the frame loop: ticks them with the engine's real time every
// frame and passes on the app going to the background and back. Lives on an object that
// survives scene loads.
class SimulatedAdDriver : public Component {
  public:
    // Cleared by the networks when they go first.
    SimulatedAdNetworks* networks = nullptr;

  protected:
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;
};

}  // namespace nm
