/*
 * Registers script lines that switch the autopilot and strike the player's car. The two autopilot
 * lines share one flag, which the installed driver also receives, so switching off removes nothing
 * and a later "on" only sets the flag again.
 */
#include "app/DrivingCommands.h"

#include <memory>

#include "app/AutopilotDriver.h"
#include "app/ScriptContext.h"
#include "app/ScriptRunner.h"
#include "packages/traffic/PlayerVehicleHandler.h"

namespace nm {
namespace {

constexpr long long kMaxHits = 1'000;

}  // namespace

void addDrivingCommands(ScriptRunner& runner) {
    // One driver however often the line comes; `autopilot off` leaves the next runs to the
    // controls.
    auto on = std::make_shared<bool>(false);
    auto installed = std::make_shared<bool>(false);
    runner.addCommand("autopilot on", [on, installed](ScriptArgs&) -> ScriptRunner::Action {
        return [on, installed](ScriptContext& c) {
            if (!*installed) AutopilotDriver::install(c.engine(), on);
            *installed = true;
            *on = true;
        };
    });
    runner.addCommand("autopilot off", [on](ScriptArgs&) -> ScriptRunner::Action {
        return [on](ScriptContext&) { *on = false; };
    });
    runner.addCommand("hit", [](ScriptArgs& args) -> ScriptRunner::Action {
        // The range check comes before the cast, so the narrowing to int loses nothing.
        const int count = static_cast<int>(args.integer("COUNT", 1, kMaxHits));
        return [count](ScriptContext& c) {
            PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get();
            c.expect(handler != nullptr, "a player car", "none");
            // The loop tests the handler itself, so a missing car takes no hits. The count rises
            // before each signal: from 0, three hits show listeners 1, 2 and 3.
            for (int i = 0; handler && i < count; ++i) {
                ++handler->HitCount;
                handler->onHit.emit(*handler);
            }
        };
    });
}

}  // namespace nm
