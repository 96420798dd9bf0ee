#pragma once

#include <string_view>

#include "driving/GameplayFixture.h"
#include "driving/LevelProgressManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm::test {

// A run of the real gameplay scene whose road values a test sets by hand.
struct OutcomeTest : GameplayTest {
    // The road of the payout examples: 1.25 km, 3 near misses, a 4.5 s high-speed streak and a
    // 2.75 s opposite streak.
    void driveTheExampleRoad() {
        PlayerVehicleHandler* h = handler();
        h->distance = 1.25f;
        h->nearMisses = 3;
        h->highSpeedCurrent = 4.5f;
        h->opposideDirectionCurrent = 2.75f;
    }
    // Level `level` pays `award` for a clear and no early-finish bonus.
    void awardOf(int level, int award) {
        auto& record = manager->LevelCredentials[static_cast<size_t>(level - 1)];
        record.LevelsMissionCoinsAward = award;
        record.LevelsMissionBonusGoldAward = 0;
    }
    void clear() { manager->startRoutine(manager->LevelClear()); }
    // The remote configuration the splash would have left, with `key` set to `value`.
    void remote(std::string RemoteConfigManager::*key, std::string value) {
        if (!config) {
            GameObject& holder = engine.world().create("RemoteConfigManager");
            holder.setSurvivesLoads(true);
            config = &holder.addComponent<RemoteConfigManager>();
        }
        config->*key = std::move(value);
    }
    void tap(std::string_view name) {
        Button* button = object(name).getComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->click()) << name;
    }
    std::string text(std::string_view name) { return object(name).getComponent<Text>()->text(); }
    LevelProgressManager& mission() { return *LevelProgressManager::instance.get(); }

    RemoteConfigManager* config = nullptr;
};

}  // namespace nm::test
