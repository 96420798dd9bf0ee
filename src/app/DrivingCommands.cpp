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
    // One driver however often the line comes.
    auto installed = std::make_shared<bool>(false);
    runner.addCommand("autopilot on", [installed](ScriptArgs&) -> ScriptRunner::Action {
        return [installed](ScriptContext& c) {
            if (!*installed) AutopilotDriver::install(c.engine());
            *installed = true;
        };
    });
    runner.addCommand("hit", [](ScriptArgs& args) -> ScriptRunner::Action {
        const int count = static_cast<int>(args.integer("COUNT", 1, kMaxHits));
        return [count](ScriptContext& c) {
            PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get();
            c.expect(handler != nullptr, "a player car", "none");
            for (int i = 0; handler && i < count; ++i) {
                ++handler->HitCount;
                handler->onHit.emit(*handler);
            }
        };
    });
}

}  // namespace nm
