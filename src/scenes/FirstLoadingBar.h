#pragma once

namespace nm {

class LoadingBar;
class SplashScreen;
class World;

// The app's first loading bar, over the splash art. Its object survives every load, so the
// fill always completes and the ad manager's cool-downs it runs last the whole session. Its
// offline panel is also the splash's: the retry button tries both. Only the first splash scene
// of a session builds one.
void buildFirstLoadingBar(World& world, SplashScreen& splash);

}  // namespace nm
