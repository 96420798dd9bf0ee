#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Scene 0: waits, then opens the main menu. Game time stops while the time scale is 0, so a
// consent form or the ad start-up holding it there lengthens the splash by as much.
class SplashScreen : public Component {
  public:
    static InstanceSlot<SplashScreen> instance;

    float WaitTime = 6.0f;
    float loadingTimeGdpr = 1.0f;
    GameObject* SplashScreenImg = nullptr;
    GameObject* InternetImage = nullptr;
    GameObject* checkInternet = nullptr;

    Routine OpenMainMenu();
    // Parses the shipped data files, one a frame, so that the menu's first build does not.
    Routine ReadShippedData();
    // The retry button's action.
    void tryAgain();

  protected:
    void awake() override;
    void start() override;
};

}  // namespace nm
