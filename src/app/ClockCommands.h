#pragma once

namespace nm {

class ScriptRunner;

// `clock DATETIME`: sets the device's local date and time ("2026-12-25T10:00:00"); from then
// on it moves with the simulated clock, so `advance 86400` is the next day.
void addClockCommands(ScriptRunner& runner);

}  // namespace nm
