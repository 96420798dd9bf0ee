#pragma once

#include <functional>
#include <string_view>

#include "app/AutopilotDriver.h"
#include "driving/LevelManager.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/GameObject.h"
#include "platform/services/RecordingAnalytics.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "telemetry/VersionCode.h"

namespace nm::test {

// The real gameplay scene, loaded straight after the given selection was stored, with the
// analytics catalogue the splash scene would have left behind.
struct GameplayTest : EngineTest {
    GameplayTest() {
        engine.services().progression = &analytics;
        GameObject& holder = engine.world().create("VersionCode");
        holder.setSurvivesLoads(true);
        holder.addComponent<VersionCode>();
        registerScenes(engine);
    }

    // Stores a campaign level's selection as the level list does.
    void selectLevel(int level) {
        store.setInt("ModeSelected", 1);
        store.setInt("CurrentLevel", level);
    }
    void selectMode(int mode) { store.setInt("ModeSelected", mode); }

    // Builds the scene (at the end of a frame of no time) and runs its first frame.
    void load(bool autopilot = false) {
        if (autopilot && !autopilotInstalled) {
            AutopilotDriver::install(engine);
            autopilotInstalled = true;
        }
        analytics.clear();
        engine.scenes().loadScene(Scene::Gameplay);
        engine.frame();
        frames(1);
        manager = LevelManager::instance.get();
    }

    // The run's loading panel (5 s) and then the start countdown (4 s): the controls are up.
    static constexpr double kCountdownEnds = 9.0;
    void untilDriving() { run(kCountdownEnds + 0.1); }

    GameObject& object(std::string_view name) {
        GameObject* found = engine.world().find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Shown as far as its own switch goes (its panel may still be hidden).
    bool shown(std::string_view name) { return object(name).activeSelf(); }
    bool visible(std::string_view name) { return object(name).activeInHierarchy(); }
    bool sent(std::string_view eventName) const {
        for (const AnalyticsEvent& e : analytics.events()) {
            if (e.name == eventName) return true;
        }
        return false;
    }
    PlayerVehicleHandler* handler() const { return PlayerVehicleHandler::instance.get(); }

    RecordingAnalytics analytics;
    LevelManager* manager = nullptr;
    bool autopilotInstalled = false;
};

}  // namespace nm::test
