#pragma once

#include <functional>

#include "app/ScriptRunner.h"

namespace nm {

class ScriptedRemoteConfigService;

// `config KEY VALUE`, `config status WORD`, `config fetch`: steer the simulated remote
// configuration; `expect config KEY VALUE` checks what the game holds. `service` gives it while a
// run is on (null when a real URL is in use).
void addConfigCommands(ScriptRunner& runner, std::function<ScriptedRemoteConfigService*()> service);

}  // namespace nm
