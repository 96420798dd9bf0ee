/*
 * Opens the main menu on a store that each test prepares and checks when the welcome panel and
 * tutorial hints appear. A marker in the store decides this: its absence brings the tutorial up,
 * and the first showing sets it to -1. The Continue button then pays 100 coins and 100 gold and
 * closes the panel. Reopening the menu within one test keeps the store, which is how the once-only
 * rules are checked.
 */
#include <gtest/gtest.h>

#include "menu/FTUEManager.h"
#include "platform/ui/Button.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

// The real main menu, opened straight from a fresh store.
class FirstRun : public test::EngineTest {
  protected:
    // Scenes have to be registered before openMenu() can load one by name.
    FirstRun() { registerScenes(engine); }

    void openMenu() {
        engine.scenes().loadScene(Scene::MainMenu);
        frames(2);  // the load, then the scene start
    }
    bool shown(std::string_view name) {
        // A missing object fails the test here and counts as not shown, so the remaining checks
        // can still run.
        GameObject* object = engine.world().find(name);
        EXPECT_NE(object, nullptr) << name;
        return object && object->activeInHierarchy();
    }
    void tap(std::string_view name) {
        ASSERT_TRUE(engine.world().find(name)->getComponent<Button>()->click()) << name;
    }
};

TEST_F(FirstRun, TheFirstMenuStartShowsTheTutorialOnceAndPaysTheWelcomeBonusOnce) {
    openMenu();
    EXPECT_TRUE(shown("welcomePanel"));
    EXPECT_TRUE(shown("TutorialHint"));
    EXPECT_TRUE(shown("TutorialArrow0"));
    EXPECT_EQ(store.getInt(PrefKeys::FIRST_TIME_PP, 0), -1);

    tap("btn_Continue");
    // The default of -1 keeps a missing key from passing for a payout.
    EXPECT_EQ(store.getInt(PrefKeys::COINS_PP, -1), 100);
    EXPECT_EQ(store.getInt(PrefKeys::GOLD_PP, -1), 100);
    EXPECT_FALSE(shown("welcomePanel"));
    EXPECT_FALSE(shown("TutorialArrow0"));

    // The marker stored by the first opening is still there, so neither the tutorial nor the bonus
    // comes again.
    openMenu();
    EXPECT_FALSE(shown("welcomePanel"));
    EXPECT_FALSE(shown("TutorialHint"));
    EXPECT_FALSE(shown("TutorialArrow0"));
    EXPECT_EQ(store.getInt(PrefKeys::COINS_PP, -1), 100);
    EXPECT_EQ(store.getInt(PrefKeys::GOLD_PP, -1), 100);
}

TEST_F(FirstRun, TheBonusAddsToWhatIsThereAndTheTutorialFlagStaysFalse) {
    store.setInt(PrefKeys::COINS_PP, 250);
    openMenu();
    FTUEManager* ftue = FTUEManager::instance.get();
    ASSERT_NE(ftue, nullptr);
    EXPECT_FALSE(ftue->IsTutorial()) << "its setter stores false whatever it is given";
    // Calls the button's handler directly; 250 + 100 gives 350 coins, and gold starts from
    // nothing.
    ftue->btn_Continue();
    EXPECT_EQ(store.getInt(PrefKeys::COINS_PP, -1), 350);
    EXPECT_EQ(store.getInt(PrefKeys::GOLD_PP, -1), 100);
}

TEST_F(FirstRun, AClearedMarkerBringsTheTutorialBack) {
    store.setInt(PrefKeys::FIRST_TIME_PP, -1);
    openMenu();
    EXPECT_FALSE(shown("welcomePanel"));
    // Removing the key, not changing its value, is what makes the next opening count as the first.
    store.deleteKey(PrefKeys::FIRST_TIME_PP);
    openMenu();
    EXPECT_TRUE(shown("welcomePanel"));
}

}  // namespace
}  // namespace nm
