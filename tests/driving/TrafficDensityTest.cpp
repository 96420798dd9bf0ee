#include <gtest/gtest.h>

#include <map>

#include "driving/GameplayFixture.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/TrafficVehicle.h"

namespace nm {
namespace {

// A near-miss game needs a car going by every couple of seconds, in every mode.
struct TrafficDensity : test::GameplayTest {
    // Cars the player's car went past (or that went past it) in a minute of the autopilot.
    int passesInAMinute() {
        load(true);
        untilDriving();
        std::map<const TrafficVehicle*, bool> ahead;
        int passes = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            frames(1);
            const float z = handler()->gameObject().position().z;
            for (const TrafficVehicle* car : TrafficSpawner::instance.get()->vehicles()) {
                if (!car->gameObject().activeSelf()) continue;
                const bool isAhead = car->gameObject().position().z > z;
                const auto seen = ahead.find(car);
                if (seen != ahead.end() && seen->second && !isAhead) ++passes;
                ahead[car] = isAhead;
            }
        }
        return passes;
    }
};

TEST_F(TrafficDensity, ACarGoesByEveryCoupleOfSeconds) {
    for (int mode : {2, 3, 4}) {
        selectMode(mode);
        EXPECT_GE(passesInAMinute(), 25) << "mode " << mode;
    }
    selectLevel(10);
    EXPECT_GE(passesInAMinute(), 25) << "level 10";
}

}  // namespace
}  // namespace nm
