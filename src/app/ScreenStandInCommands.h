#pragma once

namespace nm {

class ScriptRunner;

// `screen ...`: the ad requests of screens this build does not have yet, made as those screens
// make them, so that whole ad flows can be scripted before the screens exist:
//
//   screen placement VALUE INDEX   a placement request (win or lose, next level, restart, menu)
//   screen timed VALUE             a back button (1) or the pause (2)
//   screen rewarded CODE           a rewarded offer: the reward code, then the request
//   screen levelstart              a level starting: the tutorial flag, banners, the auto ad
//
// A line fails when there is no ad manager.
void addScreenStandInCommands(ScriptRunner& runner);

}  // namespace nm
