#pragma once

#include <functional>

namespace nm {

class ScriptRunner;
class SimulatedAdNetworks;

// `ads ...` and `consent ...`, the script commands that steer the simulated ad networks (see
// applyAdScriptCommand). A bad line stops the script before anything runs; `ads close` with no
// ad on screen fails its line. `target` gives the networks of the running app.
void addAdScriptCommands(ScriptRunner& runner, std::function<SimulatedAdNetworks&()> target);

}  // namespace nm
