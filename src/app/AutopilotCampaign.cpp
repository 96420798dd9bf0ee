#include "app/AutopilotCampaign.h"

#include <cstdio>
#include <functional>

#include "app/ScriptContext.h"
#include "driving/LevelCatalog.h"
#include "driving/LevelManager.h"
#include "driving/LevelMissions.h"
#include "driving/LevelProgressManager.h"
#include "packages/traffic/Autopilot.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "profile/PrefKeyBuilder.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"

namespace nm {
namespace {

constexpr double kStep = 0.1;
constexpr double kBootSeconds = 30.0;
constexpr double kEnterSeconds = 30.0;
// How long past its limit a level may run before the campaign gives it up: checkpoints add to
// the limit.
constexpr double kOvertime = 300.0;
constexpr double kUntimedSeconds = 600.0;
constexpr float kComboLineHug = 0.7f;

std::string missionText(int level) {
    const std::optional<LevelMission> mission = LevelMissions::of(level);
    if (!mission) return "-";
    char text[64];
    const int target = static_cast<int>(mission->target);
    switch (mission->kind) {
        case MissionKind::CoverDistance:
            return "drive to the finish";
        case MissionKind::ReachFinish:
            std::snprintf(text, sizeof text, "finish in %.0f s", mission->limit);
            return text;
        case MissionKind::RideDistance:
            std::snprintf(text, sizeof text, "ride %d km in %.0f s", target, mission->limit);
            return text;
        case MissionKind::OvertakeCars:
            std::snprintf(text, sizeof text, "%d near misses in %.0f s", target, mission->limit);
            return text;
        case MissionKind::ReachCombo:
            std::snprintf(text, sizeof text, "combo %d in %.0f s", target, mission->limit);
            return text;
    }
    return "-";
}

bool shown(const char* name) {
    const GameObject* object = Engine::current().world().find(name);
    return object && object->activeInHierarchy();
}

}  // namespace

AutopilotCampaign::AutopilotCampaign(ScriptContext& context, Settings settings, std::ostream& out)
    : context_(context), settings_(settings), out_(out) {}

bool AutopilotCampaign::waitFor(double seconds, const std::function<bool()>& done) {
    for (double waited = 0.0; waited < seconds; waited += kStep) {
        if (done()) return true;
        context_.advance(kStep);
    }
    return done();
}

// What the level list stores before it opens a level.
void AutopilotCampaign::storeSelection(int level) {
    PrefStore& store = context_.engine().prefs();
    const LevelCredentials& record =
        LevelCatalog::shipped().credentials[static_cast<size_t>(level - 1)];
    store.setInt(PrefKeys::CURRENT_LEVEL_PP, level);
    store.setInt(LevelManager::_SELECTED_MODE_INDEX, static_cast<int>(record.LevelDirectionWays));
    store.setInt(LevelManager::_CURRENT_STAGE_SELECTED, static_cast<int>(record.LevelStages));
    // As the stages panel stores it: 1 noon, 2 evening, 3 night.
    store.setInt(LevelManager::_CURRENT_TIME_OF_DAY_SELECTED,
                 static_cast<int>(record.LevelTimeOfDay) + 1);
    store.setInt(LevelManager::_MODE_SELECTED, 1);
}

bool AutopilotCampaign::press(const char* name) {
    GameObject* object = context_.engine().world().find(name);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    return button && button->click();
}

bool AutopilotCampaign::enterLevel(int level) {
    SceneManager& scenes = context_.engine().scenes();
    // From the menu, the level list's way in: the loading scene, then the run.
    if (scenes.activeSceneIndex() != Scene::Gameplay) {
        storeSelection(level);
        scenes.loadScene(Scene::Loading);
    }
    return waitFor(kEnterSeconds, [level] {
        const LevelManager* run = LevelManager::instance.get();
        return run && run->CurrentLevel == level && PlayerVehicleHandler::instance;
    });
}

AutopilotCampaign::Row AutopilotCampaign::playLevel(int level) {
    Row row;
    row.level = level;
    row.mission = missionText(level);
    PrefStore& store = context_.engine().prefs();
    const int coins = store.getInt(PrefKeys::COINS_PP, 0);
    const int xp = store.getInt(PrefKeys::XP_PP, 0);
    const std::optional<LevelMission> mission = LevelMissions::of(level);
    // A player after a combo drives along the lane line, so the cars beside pass close.
    if (mission && mission->kind == MissionKind::ReachCombo) {
        if (auto* bot = PlayerVehicleHandler::instance.get()->getComponent<Autopilot>())
            bot->lineHug = kComboLineHug;
    }
    const double limit =
        mission && mission->limit > 0.0f ? mission->limit + kOvertime : kUntimedSeconds;
    const bool ended = waitFor(limit, [this, &row] {
        // The five-nitro offer holds the run until it is answered: a player declines it.
        if (shown("Nitro5XPanel")) press("Nitro5xNO");
        // A full-screen ad takes the focus and so pauses the run; the player carries on.
        if (shown("pausePanel")) press("Resume");
        // A free car is offered before the clear panel: a player with a car chosen declines.
        if (shown("CarRewardPanelCanvas")) press("GiveCarRewardNO");
        if (shown("LevelClearPanel")) row.result = "cleared";
        if (shown("RevivePanel")) {
            row.result = "crashed";
            press("CrashPanelNoBtn");
        } else if (shown("LevelFailPanel") && row.result.empty()) {
            row.result = "time up";
        }
        return !row.result.empty();
    });
    if (!ended) row.result = "no end";
    row.cleared = row.result == "cleared";
    if (const LevelProgressManager* progress = LevelProgressManager::instance.get())
        row.timeLeft =
            mission && mission->limit > 0.0f ? progress->TimeTook + mission->limit : 0.0f;
    if (const LevelManager* run = LevelManager::instance.get())
        row.nearMisses = run->TotalNearMisses;
    if (const PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get())
        row.distance = handler->distance;
    // The panels' own payouts come with the panel; give the clear's routine its last second.
    context_.advance(1.0);
    row.coins = store.getInt(PrefKeys::COINS_PP, 0) - coins;
    row.xp = store.getInt(PrefKeys::XP_PP, 0) - xp;
    return row;
}

void AutopilotCampaign::leave(const Row& row) {
    if (row.level >= settings_.lastLevel) return;
    if (row.cleared && press("nextButton")) {
        const LevelManager* left = LevelManager::instance.get();
        // The next-level transition ends in the run again, or in the menu's garage.
        waitFor(kEnterSeconds, [left] {
            return LevelManager::instance.get() != left ||
                   Engine::current().scenes().activeSceneIndex() == Scene::MainMenu;
        });
        return;
    }
    // A level not cleared: on to the next one from the menu, as if it had been skipped.
    context_.engine().scenes().loadScene(Scene::MainMenu);
    context_.advance(kStep);
}

void AutopilotCampaign::print(const Row& row) {
    char line[200];
    std::snprintf(line, sizeof line, "%5d  %-28s %-8s %9.1f %6d %8.2f %7d %5d", row.level,
                  row.mission.c_str(), row.result.c_str(), static_cast<double>(row.timeLeft),
                  row.nearMisses, static_cast<double>(row.distance), row.coins, row.xp);
    out_ << line << std::endl;
}

bool AutopilotCampaign::play() {
    PrefStore& store = context_.engine().prefs();
    store.setInt(PrefKeys::CURRENT_VEHICLE_PP, settings_.vehicle);
    store.setInt(PrefKeyBuilder::vehicleLock(settings_.vehicle), 1);
    store.setInt(PrefKeys::UNLOCKED_LEVELS_PP, settings_.firstLevel);
    waitFor(kBootSeconds,
            [this] { return context_.engine().scenes().activeSceneIndex() == Scene::MainMenu; });

    out_ << "level  mission                      result   time left  near       km   coins    XP"
         << std::endl;
    int cleared = 0;
    for (int level = settings_.firstLevel; level <= settings_.lastLevel; ++level) {
        if (!enterLevel(level)) {
            Row row;
            row.level = level;
            row.mission = missionText(level);
            row.result = "no start";
            print(row);
            continue;
        }
        const Row row = playLevel(level);
        print(row);
        if (row.cleared) ++cleared;
        leave(row);
    }
    const int total = settings_.lastLevel - settings_.firstLevel + 1;
    out_ << cleared << " of " << total << " levels cleared" << std::endl;
    return cleared == total;
}

}  // namespace nm
