/*
 * Builds the object graph that the mode and stage tests run against, then lets them read it back
 * by object name. The constructor creates the objects and fills in the component fields between
 * beginBuild() and endBuild(), so the wiring is complete when the build closes. Tests then call
 * the managers through menu, modes and stages, with or without start() before that. The query
 * helpers look objects up through object(), so the name strings used in the constructor are the
 * link between the fixture and its tests.
 */
#pragma once

#include <string>

#include "menu/MainManager.h"
#include "menu/ModesManager.h"
#include "menu/StageManager.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace nm::test {

// The modes and stages panels wired as the menu scene wires them, with the main menu's panels
// they move between. Nothing has started until start() runs a frame.
struct ModesTest : EngineTest {
    ModesTest() {
        World& world = engine.world();
        world.beginBuild();
        menu = &world.create("MainManager").addComponent<MainManager>();
        menu->ModesPanel = &make("ModesPanel");
        menu->AllModeSpecPanel = &make("AllModeSpecPanel", false);
        menu->CurrentLevelSpecsPanel = &make("CurrentLevelSpecsPanel", false);
        menu->LevelsPanel = &make("LevelsPanel", false);
        menu->StagesPanel = &make("StagesPanel", false);

        auto& m = world.create("ModesManager").addComponent<ModesManager>();
        modes = &m;
        // Names count from 1 while the vectors count from 0, so "ModeSpecs3" is ModesSpecs[2].
        // pattern() depends on the names counting from 1 without a gap.
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            m.CurrentModesGlow.push_back(&make("ModeGlow" + n, false));
            m.ModesSpecs.push_back(&make("ModeSpecs" + n, false));
            m.SelectDirectionsPanel.push_back(&make("SelectDirections" + n, false));
        }
        m.EndlessStageSelectButton = &button("EndlessStageSelectButton");
        m.TimeTrialStageSelectButton = &button("TimeTrialStageSelectButton");
        m.FreeRideStageSelectButton = &button("FreeRideStageSelectButton");
        // Locks start shown and glows start hidden, so a lock found hidden or a glow found shown
        // was changed by the code under test.
        m.EndlessOneWayLock = &make("EndlessOneWayLock");
        m.EndlessTwoWayLock = &make("EndlessTwoWayLock");
        m.TimeTrialOneWayLock = &make("TimeTrialOneWayLock");
        m.TimeTrialTwoWayLock = &make("TimeTrialTwoWayLock");
        m.FreeRideOneWayLock = &make("FreeRideOneWayLock");
        m.FreeRideTwoWayLock = &make("FreeRideTwoWayLock");
        m.CurrentEndlessOneWayGlow = &make("CurrentEndlessOneWayGlow", false);
        m.CurrentEndlessTwoWayGlow = &make("CurrentEndlessTwoWayGlow", false);
        m.CurrentTimeTrialOneWayGlow = &make("CurrentTimeTrialOneWayGlow", false);
        m.CurrentTimeTrialTwoWayGlow = &make("CurrentTimeTrialTwoWayGlow", false);
        m.CurrentFreeRideOneWayGlow = &make("CurrentFreeRideOneWayGlow", false);
        m.CurrentFreeRideTwoWayGlow = &make("CurrentFreeRideTwoWayGlow", false);
        m.SelectDirectionPanel = &make("SelectDirectionPanel");
        m.OneWayTextLabel = &make("OneWayTextLabel", false);
        m.TwoWayTextLabel = &make("TwoWayTextLabel", false);
        m.EndlessHighScoreText = &text("EndlessHighScoreText");
        m.TimeTrialHighScoreText = &text("TimeTrialHighScoreText");
        m.FreeRideHighScoreText = &text("FreeRideHighScoreText");

        auto& s = world.create("StageManager").addComponent<StageManager>();
        stages = &s;
        s.StartGameButton = &button("StartGameButton");
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            // The specs and current-stage objects start shown, so finding them hidden after
            // start() proves that startup cleared them.
            s.StagesSpecsPanels.push_back(&make("StageSpecs" + n));
            s.CurrentStages.push_back(&make("CurrentStage" + n));
            s.TimeOfDays.push_back(&make("TimeOfDay" + n, false));
        }
        // Addresses of the pointer fields, so that one loop can fill them all. The order is stage
        // by stage, and noon, evening, night within a stage; glows must keep the same order. Stage
        // 2 evening is index 4 and becomes "StageTimeLock5", the fifth mark in
        // pattern("StageTimeLock", 9).
        GameObject** locks[] = {&s.Stage1NoonLock, &s.Stage1EveningLock, &s.Stage1NightLock,
                                &s.Stage2NoonLock, &s.Stage2EveningLock, &s.Stage2NightLock,
                                &s.Stage3NoonLock, &s.Stage3EveningLock, &s.Stage3NightLock};
        GameObject** glows[] = {
            &s.Stage1NoonCurrentGlow, &s.Stage1EveningCurrentGlow, &s.Stage1NightCurrentGlow,
            &s.Stage2NoonCurrentGlow, &s.Stage2EveningCurrentGlow, &s.Stage2NightCurrentGlow,
            &s.Stage3NoonCurrentGlow, &s.Stage3EveningCurrentGlow, &s.Stage3NightCurrentGlow};
        for (int k = 0; k < 9; ++k) {
            *locks[k] = &make("StageTimeLock" + std::to_string(k + 1));
            *glows[k] = &make("StageTimeGlow" + std::to_string(k + 1), false);
        }
        world.endBuild();
    }

    // Tests of a particular player level leave this out, because startup stores level 60 over
    // whatever they set.
    void start() { frames(1); }

    GameObject& object(const std::string& name) {
        GameObject* found = engine.world().find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    // Looks only at the interactable flag of the Button on the object, not at whether the object
    // is active.
    bool usable(const std::string& name) {
        return object(name).getComponent<Button>()->interactable;
    }
    std::string label(const std::string& name) { return object(name).getComponent<Text>()->text(); }
    // Which of the objects named `prefix` + 1..count are shown, as "1..".
    std::string pattern(const std::string& prefix, int count) {
        // With three objects of which only the second is shown, the result is ".1.".
        std::string marks;
        for (int n = 1; n <= count; ++n) marks += shown(prefix + std::to_string(n)) ? '1' : '.';
        return marks;
    }

    // Set in the constructor and pointing at components that live in the engine's world, so they
    // are usable in a test body even before start().
    MainManager* menu = nullptr;
    ModesManager* modes = nullptr;
    StageManager* stages = nullptr;

  private:
    GameObject& make(const std::string& name, bool active = true) {
        GameObject& o = engine.world().create(name);
        o.setActive(active);
        return o;
    }
    Button& button(const std::string& name) { return make(name).addComponent<Button>(); }
    // Texts are created with createUI(), while button() goes through make() and gets a plain
    // object.
    Text& text(const std::string& name) {
        return engine.world().createUI(name).addComponent<Text>();
    }
};

}  // namespace nm::test
