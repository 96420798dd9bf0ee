#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/SimulatedAdNetworks.h"

namespace nm {

class Engine;

// The ad networks of the app and the simulator: the simulated ones, with the settings of
// `--ads FILE` or the defaults. Must outlive the engine they are attached to, since the ad
// manager holds handlers on them until it goes.
class AppAdNetworks {
  public:
    // The settings a run uses: the file's, or the defaults without one. Nothing when the file
    // cannot be read or is not valid; `error` then says why.
    static std::optional<SimulatedAdSettings> loadSettings(
        const std::optional<std::filesystem::path>& file, std::string& error);

    explicit AppAdNetworks(SimulatedAdSettings settings);
    AppAdNetworks(const AppAdNetworks&) = delete;
    AppAdNetworks& operator=(const AppAdNetworks&) = delete;

    // Hands the networks to the engine's ad manager and starts ticking them in its frames.
    void attach(Engine& engine);

    SimulatedAdNetworks& simulated() { return networks_; }

  private:
    SimulatedAdNetworks networks_;
    AdNetworks sdks_;
};

}  // namespace nm
