#pragma once

#include <string>
#include <string_view>

#include "menu/LevelSelectionManager.h"
#include "menu/MainManager.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "telemetry/UTMManager.h"
#include "telemetry/VersionCode.h"

namespace nm::test {

// The real main-menu scene, loaded on the stored profile the test sets up first, with the
// analytics catalogue the splash scene leaves behind and no ad manager: every ad request
// then logs what it asked ("AdsManager.Instance is empty: ShowSmallBanner(1) skipped").
struct MenuTest : EngineTest {
    MenuTest() {
        // The cross-promotion opens on the first menu visit of a launch; each test is a launch.
        UTMManager::hasShown = false;
        GameObject& holder = engine.world().create("VersionCode");
        holder.setSurvivesLoads(true);
        holder.addComponent<VersionCode>();
        registerScenes(engine);
    }

    // Builds the scene and runs its first frames (the scene start).
    void open() {
        engine.scenes().loadScene(Scene::MainMenu);
        engine.frame();
        frames(1);
        main = MainManager::instance.get();
        levels = LevelSelectionManager::instance.get();
        ASSERT_NE(main, nullptr);
    }

    GameObject& object(std::string_view name) {
        GameObject* found = engine.world().find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool shown(std::string_view name) { return object(name).activeInHierarchy(); }
    std::string text(std::string_view name) {
        const Text* label = object(name).getComponent<Text>();
        return label ? label->text() : "<no text>";
    }
    // What a player's tap does: nothing unless the button can be pressed.
    void tap(std::string_view name) {
        Button* button = object(name).getComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->click()) << name << " cannot be pressed";
    }
    bool askedAds(std::string_view request) const {
        return log.contains("AdsManager.Instance is empty: " + std::string(request) + " skipped");
    }

    LogCapture log;
    MainManager* main = nullptr;
    LevelSelectionManager* levels = nullptr;
};

}  // namespace nm::test
