/*
 * Measures what the player's car earns and suffers on the road: near misses, hits, distance,
 * streaks and the endings of the timed and bomb modes. Tests hold the car at a steady speed with
 * its controller off, place traffic at chosen gaps, run the engine for a set time and read the
 * PlayerVehicleHandler. Outcomes therefore follow from plain arithmetic on speeds and distances,
 * and a changed speed or gap may need a changed run time.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DrivingFixture.h"

namespace nm {
namespace {

using test::DrivingTest;

// Lane 1 is centred at x = -1.8 and lane 2 at 1.8; a car is 1.9 m wide, so a player at x puts its
// side (1.8 - 1.9) - x from the side of a car centred in lane 2.
constexpr float kLane2Side = 1.8f - 1.9f;

struct PassCase {
    const char* name;
    float playerX;
    float playerKmh;
    float carMetresAhead;
    float carKmh;
    int nearMisses;
};

class NearMissTest : public DrivingTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(NearMissTest, APassCountsWhenCloseFastAndUntouched) {
    const PassCase& c = GetParam();
    build();
    cruise(c.playerKmh, c.playerX);
    carAhead(2, c.carMetresAhead, c.carKmh);
    // Long enough for the pass to finish: at 100 against 60 km/h the player gains 11.1 m/s and
    // draws level with a car 40 m ahead after 3.6 s.
    run(12.0);
    EXPECT_EQ(handler->nearMisses, c.nearMisses) << c.name;
    EXPECT_EQ(handler->HitCount, 0) << c.name;
}

// The number taken from kLane2Side is the gap between the sides. With 0.8 the player is at x =
// -0.9, its right side at 0.05 and the car's left side at 0.85. The slow case still gets past,
// gaining 25 km/h over 20 m in about 2.9 s, so it is speed that rules it out.
INSTANTIATE_TEST_SUITE_P(
    Passes, NearMissTest,
    ::testing::Values(PassCase{"close", kLane2Side - 0.8f, 100.0f, 40.0f, 60.0f, 1},
                      PassCase{"at the near-miss distance", kLane2Side - 1.19f, 100, 40, 60, 1},
                      PassCase{"wide", kLane2Side - 2.5f, 100, 40, 60, 0},
                      PassCase{"too slow", kLane2Side - 0.8f, 35, 20, 10, 0},
                      PassCase{"overtaken from behind", kLane2Side - 0.8f, 50, -20, 90, 0},
                      PassCase{"oncoming car pulling away", kLane2Side - 0.8f, 100, 30, 140, 0}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold just letters, digits and underscores, so "at the near-miss distance"
        // becomes "at_the_near_miss_distance". The cast matters because isalnum is undefined for
        // negative char values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(DrivingTest, ACarThatWasTouchedIsNoNearMiss) {
    build();
    cruise(100.0f, kLane2Side + 0.3f);  // the sides overlap by 0.3 m
    carAhead(2, 30.0f, 60.0f);
    run(10.0);
    EXPECT_EQ(handler->nearMisses, 0);
}

TEST_F(DrivingTest, TheHookHearsOfANearMissBeforeItIsScored) {
    build();
    std::vector<std::pair<int, int>> heard;  // nearMisses, combo at the call
    handler->onNearMiss.subscribe(
        [&](PlayerVehicleHandler& h) { heard.emplace_back(h.nearMisses, h.combo); });
    cruise(100.0f, kLane2Side - 0.8f);
    carAhead(2, 40.0f, 60.0f);
    carAhead(2, 60.0f, 60.0f);
    run(8.5);  // the passes end about 5.3 s and 7.7 s in
    // At each call the count already includes the new near miss while the combo is still the old
    // one, so a listener sees {1, 0} and then {2, 1}.
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
    EXPECT_EQ(handler->combo, 2);
    // The first near miss brings at least 50 and the second, at combo 2, another 100.
    EXPECT_GE(handler->score, 50.0f + 100.0f);
    // Brings the run to 12 s, over 4 s after the last pass, by which time the combo has lapsed.
    run(3.5);
    EXPECT_EQ(handler->combo, 0);
}

struct HitCase {
    const char* name;
    float playerKmh;
    float carKmh;
    int hits;
};

class HardCollisionTest : public DrivingTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HardCollisionTest, OnlyACollisionAboveTheMinimumSpeedIsHard) {
    const HitCase& c = GetParam();
    build();
    cruise(c.playerKmh, lane(1));
    run(5.5);  // counting is armed 5 s after the spawn
    // Set by hand so that the reset shows: a hard hit drops it to 0, a soft touch leaves it at 3.
    handler->combo = 3;
    int heard = 0;
    handler->onHit.subscribe([&](PlayerVehicleHandler& h) { heard = h.HitCount; });
    // The closing speed decides the case: 40 km/h is hard, 6 km/h is soft. The soft one gains
    // about 6.7 m in the 4 s below, enough for contact because the 8 m run between the cars'
    // positions, not their bumpers.
    TrafficVehicle& car = carAhead(1, 8.0f, c.carKmh);
    run(4.0);
    EXPECT_TRUE(car.pass.touched) << c.name;
    EXPECT_EQ(handler->HitCount, c.hits) << c.name;
    EXPECT_EQ(heard, c.hits) << c.name;
    EXPECT_EQ(handler->combo, c.hits ? 0 : 3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Collisions, HardCollisionTest,
                         ::testing::Values(HitCase{"hard", 100.0f, 60.0f, 1},
                                           HitCase{"soft", 66.0f, 60.0f, 0}));

struct RearmCase {
    double secondsApart;
    int hits;
};

class HitRearmTest : public DrivingTest, public ::testing::WithParamInterface<RearmCase> {
  protected:
    // Runs the player into a slower car just ahead, then clears it off the road.
    void hitOnce() {
        cruise(100.0f, lane(1));
        TrafficVehicle& car = carAhead(1, 6.0f, 60.0f);
        run(0.5);
        // Without this the same car would stay in the lane and could be struck again before the
        // next call.
        car.gameObject().setActive(false);
    }
};

TEST_P(HitRearmTest, OneHitCountsPerFiveSeconds) {
    build();
    run(5.5);
    hitOnce();
    // hitOnce has already run 0.5 s, so taking it off puts the two starts exactly secondsApart
    // apart.
    run(GetParam().secondsApart - 0.5);
    hitOnce();
    EXPECT_EQ(handler->HitCount, GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(Gaps, HitRearmTest,
                         ::testing::Values(RearmCase{3.0, 1}, RearmCase{6.0, 2}));

TEST_F(DrivingTest, NoHitCountsInTheFirstFiveSecondsAfterSpawn) {
    build();
    run(1.0);
    cruise(100.0f, lane(1));
    carAhead(1, 6.0f, 60.0f);
    run(1.0);
    EXPECT_EQ(handler->HitCount, 0);
    // A contact in this opening period also leaves the re-arm time unset, so it does not delay the
    // first hit that counts.
    EXPECT_FALSE(handler->nextHitTime);
}

struct DistanceCase {
    float kmh;
    double seconds;
    float km;
};

class DistanceTest : public DrivingTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceTest, DistanceGrowsWithSpeedAndTime) {
    build();
    cruise(GetParam().kmh);
    run(GetParam().seconds);
    EXPECT_NEAR(handler->distance, GetParam().km, 0.002f);
    EXPECT_NEAR(handler->speed, GetParam().kmh, 0.01f);
}

// Kilometres are km/h times seconds over 3600: 200 * 18 / 3600 = 1. The tolerance of 0.002 km is 2
// m.
INSTANTIATE_TEST_SUITE_P(Drives, DistanceTest,
                         ::testing::Values(DistanceCase{100.0f, 36.0, 1.0f},
                                           DistanceCase{200.0f, 18.0, 1.0f},
                                           DistanceCase{50.0f, 36.0, 0.5f},
                                           DistanceCase{0.0f, 30.0, 0.0f}));

TEST_F(DrivingTest, OppositeDirectionTimeAccruesOnlyOnTheOncomingSideOfATwoWayRoad) {
    build(TrafficMode::TwoWay);
    cruise(80.0f, lane(1));
    run(3.0);
    EXPECT_NEAR(handler->opposideDirectionCurrent, 3.0f, 0.03f);
    // Lane 2 is on the player's own side, so the current streak drops to 0 while the total keeps
    // its 3 s.
    cruise(80.0f, lane(2));
    run(2.0);
    EXPECT_FLOAT_EQ(handler->opposideDirectionCurrent, 0.0f);
    EXPECT_NEAR(handler->opposideDirectionTotal, 3.0f, 0.03f);
}

TEST_F(DrivingTest, AOneWayRoadHasNoOppositeSide) {
    build(TrafficMode::OneWay);
    cruise(80.0f, lane(0));
    run(3.0);
    EXPECT_FLOAT_EQ(handler->opposideDirectionTotal, 0.0f);
}

TEST_F(DrivingTest, TheHighSpeedStreakResetsBelowItsThreshold) {
    build();
    cruise(120.0f);
    run(4.0);
    EXPECT_NEAR(handler->highSpeedCurrent, 4.0f, 0.03f);
    cruise(90.0f);
    run(1.0);
    EXPECT_FLOAT_EQ(handler->highSpeedCurrent, 0.0f);
    cruise(120.0f);
    run(2.0);
    EXPECT_NEAR(handler->highSpeedCurrent, 2.0f, 0.03f);
    // The total adds both streaks, 4 s and 2 s; the second at 90 km/h adds nothing.
    EXPECT_NEAR(handler->highSpeedTotal, 6.0f, 0.05f);
}

TEST_F(DrivingTest, AFrozenCarKeepsWhatItMeasured) {
    build();
    cruise(120.0f);
    run(3.0);
    body->setKinematic(true);
    const float streak = handler->highSpeedCurrent;
    const float km = handler->distance;
    run(2.0);
    EXPECT_FLOAT_EQ(handler->highSpeedCurrent, streak);
    EXPECT_FLOAT_EQ(handler->distance, km);
}

// Listens to the class-wide died event for the length of a test.
struct DiedListener {
    // The event belongs to the class and outlives a test, and the callback holds this object's
    // address. The destructor must unsubscribe, or a later death would call into a destroyed
    // listener.
    DiedListener() {
        id = PlayerVehicleHandler::onPlayerDied.subscribe(
            [this](PlayerVehicleHandler&) { ++deaths; });
    }
    ~DiedListener() { PlayerVehicleHandler::onPlayerDied.unsubscribe(id); }
    int id = 0;
    int deaths = 0;
};

TEST_F(DrivingTest, TimeAttackEndsWhenItsClockRunsOut) {
    build(TrafficMode::TimeAttack);
    EXPECT_FLOAT_EQ(handler->timeLeft, 60.0f);
    DiedListener died;
    cruise(100.0f);
    run(10.0);
    EXPECT_NEAR(handler->timeLeft, 50.0f, 0.05f);
    // Shortens the wait: the remaining second runs out within the next two, and the death is
    // announced once even though the run goes on.
    handler->timeLeft = 1.0f;
    run(2.0);
    EXPECT_EQ(died.deaths, 1);
    EXPECT_TRUE(handler->dead);
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(DrivingTest, TheBombArmsAtItsSafeSpeedAndBlowsBelowIt) {
    build(TrafficMode::Bomb);
    DiedListener died;
    cruise(50.0f);
    run(3.0);
    EXPECT_FLOAT_EQ(handler->bombHealth, 100.0f);  // not armed yet
    // Reaching this speed arms the bomb, so the next drop to 50 km/h costs health where the first
    // did not.
    cruise(100.0f);
    run(1.0);
    cruise(50.0f);
    run(2.0);
    EXPECT_NEAR(handler->bombHealth, 70.0f, 0.5f);
    // About 30 points went in 2 s, or 15 a second, so the remaining 70 last some 4.7 s and 5 s is
    // enough.
    run(5.0);
    EXPECT_EQ(died.deaths, 1);
    EXPECT_FLOAT_EQ(handler->bombHealth, 0.0f);
}

}  // namespace
}  // namespace nm
