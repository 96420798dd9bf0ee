#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class ProgressionAnalytics;
enum class ProgressionStatus;

// The game's single point for telemetry: builds each event name with the version suffix, sends
// it to the progression-analytics service and logs it. It does not mark itself to survive loads:
// the object holding it must.
class VersionCode : public Component {
  public:
    static InstanceSlot<VersionCode> instance;

    float _CurrentVersionCode = 5.0f;

    Routine DelayedGAInit();

    // Counted advertising events: a stored lifetime counter goes with each.
    void InterRequestLoad();
    void InterLoaded();
    void InterFailed();
    void InterRequestLoadDelay();
    void InterDisplay_1();
    void InterDisplayFailed_1();
    void InterClosed_1();
    void InterPaid_1();
    void InterRequestLoad_2();
    void InterLoaded_2();
    void InterFailed_2();
    void InterRequestLoadDelay_2();
    void InterDisplay_2();
    void InterDisplayFailed_2();
    void InterClosed_2();
    void InterPaid_2();
    void InterRequestLoad_3();
    void InterRequestLoadDelay_3();
    void InterLoaded_3();
    void InterFailed_3();
    void InterDisplay_3();
    void InterDisplayFailed_3();
    void InterClosed_3();
    void InterPaid_3();
    void InterRequestBig();
    void InterRequested();
    void InterRequestedReady();
    void InterRequestedReady_2();
    void InterRequestedReady_3();
    void InterFailedToShow();
    void InterRequestBigTimer();
    void InterRequestedTimer();
    void InterRequestedTimerReady();
    void InterRequestedTimerReady_2();
    void InterRequestedTimerReady_3();
    void InterFailedToShowTimer();
    void AppOpenCalled();
    void AppOpenDisplayed();
    void RewardedCalled();
    void RewardedDisplayed();

    // Launch, mode and level events.
    void Splash(int count);
    void ClassicLevelStart(int p_value);
    void ClassicLevelEnd(int p_value);
    void TimeLevelStart(int p_value);
    void TimeLevelEnd(int p_value);
    void Endless();
    void timeTrail();
    void freeMode();

    // Screen events sent only the first time on the device.
    void MainMenu();
    void ModeScreen();
    void Play();
    void GarageSelectScreen();
    void LevelScreen();
    void GamePlayStart();

    // Events sent every time.
    void Restart();
    void Home();
    void Pause();
    void Setting();
    void Store();
    void Exit();
    void rateUs();

    // The suffix as written into names: 6 gives "6".
    std::string versionText() const;

  protected:
    void awake() override { instance.set(this); }
    void start() override;

  private:
    void counted(std::string_view key, std::string_view prefix, std::string_view label);
    void progression(ProgressionStatus status, std::string_view prefix, std::string_view word,
                     int number);
    void countedProgression(std::string_view key, std::string_view prefix);
    void firstTimeDesign(std::string_view flag, std::string_view prefix);
    void design(std::string_view prefix);
    ProgressionAnalytics* service() const;

    int count = 0;
};

}  // namespace nm
