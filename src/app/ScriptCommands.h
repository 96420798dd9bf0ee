#pragma once

namespace nm {

class ScriptRunner;

// Time, widgets, preferences, checks and app state: the commands every script can use.
void addBuiltInCommands(ScriptRunner& runner);

}  // namespace nm
