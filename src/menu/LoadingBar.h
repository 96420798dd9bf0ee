#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class Image;
class Text;

// The app's first loading bar: fills in 16 s of game time, stops the game while the device is
// offline at its start, lets app-open ads in and asks for the launch one near the end, and
// runs the ad manager's two interstitial cool-downs once full. The cool-downs are its own
// routines, so they last as long as it does.
class LoadingBar : public Component {
  public:
    static InstanceSlot<LoadingBar> instance;

    Image* fillBar = nullptr;
    Text* percentText = nullptr;
    GameObject* InternetImage = nullptr;
    GameObject* checkInternet = nullptr;
    GameObject* loadingBar = nullptr;
    bool isInternet = false;
    bool isAppOpen = false;
    bool onceAllow = false;

    void check_Internet();
    // The retry button of `InternetImage`.
    void tryAgain();

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    void fillCompleted();
    void nearlyFull();
    Routine showCheckInternet();
};

}  // namespace nm
