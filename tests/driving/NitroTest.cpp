/*
 * Checks the nitro charges of a run: spending them in boosts, getting more through reward grants,
 * and the offer of five that stops the clock. The store holds two values with similar names:
 * "nitros" is the number of charges, and "nitro" is 1 when a charge is offered for an ad. Tests
 * store the charges before load(), because the scene shows its buttons from them. The boost button
 * is used after untilDriving(), when the controls are up.
 */
#include <gtest/gtest.h>

#include "ads/RewardGrants.h"
#include "driving/CarNitro.h"
#include "driving/DashboardDisplay.h"
#include "driving/GameplayFixture.h"
#include "packages/traffic/ChaseCamera.h"
#include "packages/vehicles/ControlButton.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {
namespace {

// The button is pressed, held and released in steps, since a plain click would leave no time for
// the display to see the finger down. A failed assertion in boost() leaves that helper only, and
// the calling test goes on.
struct Nitro : test::GameplayTest {
    // A finger on the nitro button for a tenth of a second; the boost starts on the display's
    // next tick while the finger is down.
    void boost() {
        Button* nos = object("NosBtn").getComponent<Button>();
        ASSERT_TRUE(nos->pointerDown());
        run(0.1);
        nos->pointerUp();
    }
    bool boosting() const { return handler()->vehicle()->useNOS; }
    DashboardDisplay& dashboard() { return *DashboardDisplay::instance.get(); }
};

// The boost lasts about 5 s of game time. It has run for roughly 0.2 s before the pause, the 10 s
// pause counts for nothing, and 4.9 s more bring it to its end.
TEST_F(Nitro, TwoBoostsFromTwoChargesLeaveNoneAndOfferOneForAnAd) {
    store.setInt("nitros", 2);
    selectLevel(4);
    load();
    untilDriving();
    EXPECT_TRUE(visible("NosBtn"));
    EXPECT_FALSE(shown("nitroRewardBtn"));
    EXPECT_EQ(object("NitrosText").getComponent<Text>()->text(), "2");

    boost();
    run(0.1);
    EXPECT_TRUE(boosting());
    EXPECT_TRUE(object("GasButton").getComponent<ControlButton>()->pressed) << "full throttle";
    EXPECT_TRUE(CarNitro::instance.get()->flamesOn());
    EXPECT_TRUE(shown("SpeedParticle"));
    // The camera widens to 70 for the boost and goes back to 50 after it.
    EXPECT_EQ(dashboard().chaseCamera->fieldOfView, 70.0f);
    EXPECT_EQ(store.getInt("nitros"), 1);
    EXPECT_LT(dashboard().fillImage->fillAmount(), 1.0f) << "the gauge empties over the boost";

    // A pause holds the boost where it was.
    manager->Pause();
    // Longer than a whole boost, so a boost that ran on through the pause would be over at Resume.
    run(10.0);
    manager->Resume();
    EXPECT_TRUE(boosting());
    run(4.9);
    EXPECT_FALSE(boosting());
    EXPECT_FALSE(manager->NosActive);
    EXPECT_FALSE(CarNitro::instance.get()->flamesOn());
    EXPECT_EQ(dashboard().chaseCamera->fieldOfView, 50.0f);
    EXPECT_TRUE(visible("NosBtn")) << "one charge is left";
    EXPECT_FALSE(shown("nitroRewardBtn"));
    // With a charge left there is no ad offer, so the flag stays 0; it turns 1 after the second
    // boost uses the last charge.
    EXPECT_EQ(store.getInt("nitro"), 0);

    boost();
    run(5.5);
    EXPECT_EQ(store.getInt("nitros"), 0);
    EXPECT_EQ(store.getInt("nitro"), 1);
    EXPECT_TRUE(visible("nitroRewardBtn"));
    EXPECT_FALSE(visible("NosBtn"));
}

// Nothing has stored "nitro" yet on a fresh install: the charges, none, decide the offer.
TEST_F(Nitro, AFirstRunOffersANitroForAnAd) {
    selectLevel(4);
    load();
    untilDriving();
    EXPECT_TRUE(visible("nitroRewardBtn"));
    EXPECT_FALSE(visible("NosBtn"));
    // The run has written the flag itself by now, as the test stored nothing.
    EXPECT_EQ(store.getInt("nitro"), 1);
}

// Code 20 sets the count to 1 whatever it was, so 3 becomes 1. Code 23 adds 5, so 1 becomes 6.
TEST_F(Nitro, RewardedChargesSetOneOrAddFive) {
    struct Case {
        int code;
        int before;
        int after;
    };
    for (const Case c : {Case{20, 0, 1}, Case{20, 3, 1}, Case{23, 1, 6}, Case{23, 0, 5}}) {
        store.setInt("nitros", c.before);
        selectLevel(4);
        load();
        ASSERT_TRUE(RewardGrants::run(c.code)) << c.code;
        EXPECT_EQ(store.getInt("nitros"), c.after) << c.code << " from " << c.before;
        // The ad flag is brought up to date by the running scene, so a frame has to pass before it
        // is read.
        frames(1);
        EXPECT_EQ(store.getInt("nitro"), 0) << c.code << ": no ad offer while charges remain";
        EXPECT_EQ(Time::timeScale(), 1.0) << c.code;
        EXPECT_FALSE(shown("Nitro5XPanel")) << c.code;
    }
}

// The offer stops the game clock, the start countdown with it, until the player answers.
TEST_F(Nitro, TheFiveChargeOfferHoldsTheRunUntilAnswered) {
    for (const std::string remote : {"1", "0"}) {
        GameObject& holder = engine.world().create("RemoteConfigManager");
        // The configuration has to exist before the load and live through it, as the scene reads
        // its switch.
        holder.setSurvivesLoads(true);
        holder.addComponent<RemoteConfigManager>().nitro = remote;
        selectLevel(4);
        load();
        // The offer is due 3 s into the run: not there at 2.9 s, there at 3.1 s if the switch is
        // "1".
        run(2.9);
        EXPECT_FALSE(shown("Nitro5XPanel"));
        run(0.2);
        EXPECT_EQ(shown("Nitro5XPanel"), remote == "1") << remote;
        if (remote == "1") {
            EXPECT_EQ(Time::timeScale(), 0.0);
            const float clock = manager->timeTookFloat;
            run(30.0);
            EXPECT_EQ(manager->timeTookFloat, clock);
            EXPECT_FALSE(visible("ControlsPanel")) << "the countdown waits too";
            ASSERT_TRUE(object("Nitro5xNO").getComponent<Button>()->click());
            EXPECT_EQ(Time::timeScale(), 1.0);
            EXPECT_FALSE(shown("Nitro5XPanel"));
        }
        // About 3.1 s of game time have passed in both cases, as the 30 s under the offer do not
        // count. Another 6.1 s go past the countdown's end at 9 s.
        run(kCountdownEnds - 3.0 + 0.1);
        EXPECT_TRUE(visible("ControlsPanel")) << remote;
        // The holder survives loads, so without this the next pass would have two configurations;
        // the frame lets the removal take effect.
        engine.world().destroy(holder);
        frames(1);
    }
}

// The countdown's end stops the offer's wait, so a later offer never comes.
TEST_F(Nitro, NoOfferAfterTheStartCountdown) {
    GameObject& holder = engine.world().create("RemoteConfigManager");
    holder.setSurvivesLoads(true);
    holder.addComponent<RemoteConfigManager>().nitro = "1";
    selectLevel(4);
    load();
    // Half a second short of the offer. Ending the countdown here and running 5 s more goes well
    // past the time it would have come.
    run(2.5);
    manager->EnableGameplayPanel();
    run(5.0);
    EXPECT_FALSE(shown("Nitro5XPanel"));
    EXPECT_EQ(Time::timeScale(), 1.0);
}

}  // namespace
}  // namespace nm
