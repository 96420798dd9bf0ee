/*
 * Checks the money, scores and label formats of the results panel for one fixed drive. The drive
 * is set by hand on the player's handler after the load, and the panel is then filled either by a
 * direct call or by the event of the player's car dying. The mode decides the number format and
 * which stored best score is compared. The direct call fills the labels at once; the event waits a
 * second, adds words to the scores and counts the numbers up.
 */
#include <gtest/gtest.h>

#include "driving/GameplayFixture.h"
#include "driving/ResultsPanel.h"
#include "packages/traffic/NumberCountAnimation.h"
#include "platform/ui/Text.h"

namespace nm {
namespace {

// The drive of the Part's example: 2.5 km, 7 near misses, 12.5 s fast, 3.2 s the wrong way.
struct Results : test::GameplayTest {
    // The stored values go in before the load and the drive after it, since the load creates the
    // handler that holds the drive. The currency starts at 100 on each call, so a test can call
    // this repeatedly.
    void drive(int mode) {
        selectMode(mode);
        store.setInt("Currency", 100);
        store.setInt("EndlessHighScore", 4321);
        store.setInt("TimeTrialHighScore", 987);
        load();
        PlayerVehicleHandler& h = *handler();
        h.score = 1234.9f;
        h.distance = 2.5f;
        h.nearMisses = 7;
        h.highSpeedTotal = 12.5f;
        h.opposideDirectionTotal = 3.2f;
    }
    std::string text(std::string_view name) { return object(name).getComponent<Text>()->text(); }
    // The amounts are 100 a kilometre, 50 a near miss and 10 a second for both streaks: 2.5 gives
    // 250, 7 gives 350, 12.5 gives 125 and 3.2 gives 32, together 757.
    void expectMoney(const char* distance, const char* nearMiss, const char* overspeed,
                     const char* opposite, const char* total) {
        EXPECT_EQ(text("totalDistanceMoney"), distance);
        EXPECT_EQ(text("totalNearMissMoney"), nearMiss);
        EXPECT_EQ(text("totalOverspeedMoney"), overspeed);
        EXPECT_EQ(text("totalOppositeDirectionMoney"), opposite);
        EXPECT_EQ(text("totalMoney"), total);
    }
};

TEST_F(Results, ATimeTrialShowsEachStatisticsMoneyAndCreditsAllButTheWrongWay) {
    drive(3);
    ResultsPanel::instance.get()->Results();
    expectMoney("250", "350", "125", "32", "757");
    // The label's total of 757 includes the 32 for the wrong way, but the credit leaves them out:
    // 757 - 32 = 725.
    EXPECT_EQ(store.getInt("Currency"), 100 + 725);
    // The score of 1234.9 is cut, not rounded. It beats the time trial's stored 987, so it shows
    // as the best too.
    EXPECT_EQ(text("CurrentScore"), "1234");
    EXPECT_EQ(text("BestScore"), "1234") << "the run's score beat the stored best";
    EXPECT_EQ(text("totalDistance"), "2.5");
    EXPECT_EQ(text("totalNearMiss"), "7");
    EXPECT_EQ(text("totalOverspeed"), "12.5");
    EXPECT_EQ(text("totalOppositeDirection"), "3.2");

    // The time trial shows a real drive's floats in their shortest exact form.
    handler()->distance = 3.0208068f;
    ResultsPanel::instance.get()->Results();
    EXPECT_EQ(text("totalDistance"), "3.0208068");
}

TEST_F(Results, OtherModesUseFixedFormatsAndTheEndlessBest) {
    // Modes 2 and 4 both compare with the endless best, and 4321 stays ahead of 1234. Distance has
    // two decimals here, where the time trial shows a bare 2.5.
    for (int mode : {2, 4}) {
        drive(mode);
        ResultsPanel::instance.get()->Results();
        expectMoney("250", "350", "125", "32", "757");
        EXPECT_EQ(text("BestScore"), "4321") << mode;
        EXPECT_EQ(text("totalDistance"), "2.50") << mode;
        EXPECT_EQ(text("totalOverspeed"), "12.5") << mode;
        EXPECT_EQ(text("totalOppositeDirection"), "3.2") << mode;
        EXPECT_EQ(store.getInt("Currency"), 825) << mode;
    }
}

// The player's car dying shows the panel's body a second later and counts its labels up.
TEST_F(Results, TheCarDyingShowsTheResultsASecondLater) {
    drive(2);
    object("GameOverPanel").setActive(true);
    // The body starts switched off, so that its appearance can be put down to the event.
    object("ResultsContent").setActive(false);
    PlayerVehicleHandler::onPlayerDied.emit(*handler());
    run(0.9);
    EXPECT_FALSE(shown("ResultsContent"));
    // The credit waits with the panel: nothing is paid at 0.9 s, and by 1.1 s the 725 are in.
    EXPECT_EQ(store.getInt("Currency"), 100);
    run(0.2);
    EXPECT_TRUE(shown("ResultsContent"));
    // The scores carry their words on this path, while a direct call to Results() shows the bare
    // numbers.
    EXPECT_EQ(text("CurrentScore"), "Current Score: 1234");
    EXPECT_EQ(text("BestScore"), "Best Score: 4321");
    EXPECT_EQ(store.getInt("Currency"), 825);
    // Read about 0.1 s after the body appears, while the count is still under way.
    EXPECT_TRUE(object("totalMoney").getComponent<NumberCountAnimation>()->counting());
}

}  // namespace
}  // namespace nm
