/*
 * Checks how the dashboard turns the handler's changing numbers into labels and a sliding combo
 * badge. The fixture starts a level with automatic gas, and the tests then overwrite the handler's
 * score or combo and run frames to see what the display makes of them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "driving/DashboardDisplay.h"
#include "driving/GameplayFixture.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm {
namespace {

struct Dashboard : test::GameplayTest {
    void SetUp() override {
        store.setInt("RaceManual", 1);  // automatic gas: the speed keeps changing
        selectLevel(4);
        load();
        untilDriving();
        dashboard = DashboardDisplay::instance.get();
    }
    // How often a label changed over a second of frames while its value changed every frame.
    int changesInASecond(const Text& label) {
        // The text is compared once per frame, so at most 60 changes can be counted in the 60
        // frames.
        int changes = 0;
        std::string last = label.text();
        for (int i = 0; i < 60; ++i) {
            handler()->score += 1.0f;
            frames(1);
            if (label.text() != last) ++changes;
            last = label.text();
        }
        return changes;
    }
    DashboardDisplay* dashboard = nullptr;
};

TEST_F(Dashboard, LabelsChangeAtMostTwentyFiveTimesASecondAndStopWhilePaused) {
    const Text& score = *dashboard->score;
    // One tick in three frames gives 60 / 3 = 20 changes; the lower bound of 19 allows for one
    // tick falling outside the window.
    const int changes = changesInASecond(score);
    EXPECT_LE(changes, 25);
    // A 0.04 s tick lands on every third frame at 60 frames a second.
    EXPECT_GE(changes, 19) << "every tick shows the new score";
    EXPECT_EQ(dashboard->speed->text().find('.'), std::string::npos) << "whole km/h";
    EXPECT_EQ(dashboard->distance->text().size(), 4u)
        << "km in F2: " << dashboard->distance->text();
    // The helper keeps raising the score during the pause, so zero changes means that the label
    // stopped, not the value.
    manager->Pause();
    EXPECT_EQ(changesInASecond(score), 0);
    manager->Resume();
    EXPECT_GT(changesInASecond(score), 0);
}

TEST_F(Dashboard, TheComboBadgeSlidesOutBelowACombo) {
    ASSERT_NE(dashboard->comboBadge(), nullptr);
    const Vec2 rest = dashboard->comboBadgeRest();
    // A reference, so each later check reads the badge's current place, while the rest position is
    // a copy.
    const Vec2& at = dashboard->comboBadge()->gameObject().rect().anchoredPosition;
    handler()->combo = 1;
    run(2.0);
    EXPECT_NEAR(at.x, rest.x - 500.0f, 1.0f);
    EXPECT_NEAR(at.y, rest.y, 0.01f);
    handler()->combo = 2;
    run(2.0);
    EXPECT_NEAR(at.x, rest.x, 1.0f);
    EXPECT_EQ(dashboard->combo->text(), "2");
}

}  // namespace
}  // namespace nm
