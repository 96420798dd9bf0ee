/*
 * Runs two routines side by side: one reads the shipped data over the first frames, the other
 * opens the menu after both waits, 6 + 1 = 7 s by default. Neither waits for the other.
 */
#include "boot/SplashScreen.h"

#include "driving/LevelCatalog.h"
#include "driving/VehicleCatalog.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "profile/Scene.h"
#include "rewards/WheelSectorTable.h"

namespace nm {

InstanceSlot<SplashScreen> SplashScreen::instance{"SplashScreen.instance"};

void SplashScreen::awake() {
    instance.set(this);
}

void SplashScreen::start() {
    Time::setTimeScale(1.0);
    startRoutine(ReadShippedData());
    startRoutine(OpenMainMenu());
}

Routine SplashScreen::ReadShippedData() {
    co_await NextFrame{};
    // The results are dropped: the calls are made only to get the parsing done early.
    LevelCatalog::shipped();
    co_await NextFrame{};
    VehicleCatalog::shipped();
    co_await NextFrame{};
    WheelSectorTable::shipped();
}

Routine SplashScreen::OpenMainMenu() {
    co_await WaitForSeconds{WaitTime};
    co_await WaitForSeconds{loadingTimeGdpr};
    SceneManager::LoadScene(Scene::MainMenu);
}

// Offline, this shows the notice and starts nothing. Online, it starts the menu routine again with
// its full wait.
void SplashScreen::tryAgain() {
    if (!Device::current().internetReachable) {
        if (checkInternet) {
            checkInternet->setActive(true);
        } else {
            Debug::log("checkInternet is NULL");
        }
        return;
    }
    if (InternetImage) {
        InternetImage->setActive(false);
    } else {
        Debug::log("InternetImage is NULL");
    }
    startRoutine(OpenMainMenu());
}

}  // namespace nm
