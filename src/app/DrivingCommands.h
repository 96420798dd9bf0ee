#pragma once

namespace nm {

class ScriptRunner;

// Driving runs in scripts:
//
//   autopilot on    from the next gameplay scene on, the autopilot drives (as --autopilot)
//   autopilot off   from the next gameplay scene on, the controls drive again
//   hit COUNT       the player's car takes COUNT counted hits, one after another, as the
//                   traffic package's hit rule counts them (fails when there is no player car)
void addDrivingCommands(ScriptRunner& runner);

}  // namespace nm
