/*
 * Adds the script command that sets the engine's wall clock. The date is parsed along with the
 * command's arguments, so a malformed one throws before any action exists; the action only applies
 * the result.
 */
#include "app/ClockCommands.h"

#include "app/ScriptError.h"
#include "app/ScriptRunner.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"

namespace nm {

void addClockCommands(ScriptRunner& runner) {
    runner.addCommand("clock", [](ScriptArgs& args) -> ScriptRunner::Action {
        const std::string text = args.name("DATETIME");
        args.finish();
        const std::optional<DateTime> moment = DateTime::parseIso(text);
        if (!moment) {
            throw ScriptError("clock: DATETIME must read like 2026-12-25T10:00:00, got " + text);
        }
        return [moment = *moment](ScriptContext& c) { c.engine().wallClock().set(moment); };
    });
}

}  // namespace nm
