/*
 * Loads the settings of the simulated ad networks, owns the networks and plugs them into an
 * engine. Settings are loaded first and passed to the constructor; `attach` then publishes the
 * pointers held here through the engine's services.
 */
#include "app/AppAdNetworks.h"

#include <fstream>
#include <sstream>

#include "platform/Engine.h"

namespace nm {

std::optional<SimulatedAdSettings> AppAdNetworks::loadSettings(
    const std::optional<std::filesystem::path>& file, std::string& error) {
    if (!file) return SimulatedAdSettings{};
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        error = "cannot read ad settings file " + file->string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    auto settings = SimulatedAdSettings::fromJson(text.str(), problem);
    if (!settings) error = "ad settings file " + file->string() + ": " + problem;
    return settings;
}

// `sdks_` keeps addresses inside `networks_`, so `networks_` must stay declared first.
AppAdNetworks::AppAdNetworks(SimulatedAdSettings settings)
    : networks_(std::move(settings)),
      sdks_{&networks_.consent(), &networks_.mediation(), &networks_.secondNetwork()} {}

void AppAdNetworks::attach(Engine& engine) {
    engine.services().ads = &sdks_;
    networks_.attach(engine);
}

}  // namespace nm
