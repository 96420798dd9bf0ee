#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

struct Counter : Component {
    int value = 0;
};

struct SceneFixture : EngineTest {
    SceneFixture() {
        engine.scenes().registerScene(0, "first", [](Engine& e) {
            GameObject& keep = e.world().create("Keeper");
            keep.setSurvivesLoads(true);
            keep.addComponent<Counter>();
            e.world().create("Local");
        });
        engine.scenes().registerScene(1, "second", [](Engine& e) { e.world().create("Other"); });
    }
};

TEST_F(SceneFixture, LoadsWaitForTheEndOfTheFrame) {
    engine.scenes().loadScene(0);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), -1);
    frames(1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_NE(engine.world().find("Local"), nullptr);
}

TEST_F(SceneFixture, SurvivingObjectsKeepTheirStateAcrossLoads) {
    engine.scenes().loadScene(0);
    frames(1);
    engine.world().find("Keeper")->getComponent<Counter>()->value = 7;
    engine.scenes().loadScene(1);
    frames(1);
    EXPECT_EQ(engine.world().find("Local"), nullptr);
    ASSERT_NE(engine.world().find("Keeper"), nullptr);
    EXPECT_EQ(engine.world().find("Keeper")->getComponent<Counter>()->value, 7);
    EXPECT_NE(engine.world().find("Other"), nullptr);
}

TEST_F(SceneFixture, TwoRequestsInOneFrameLoadOnce) {
    engine.scenes().loadScene(1);
    engine.scenes().loadScene(1);
    frames(2);
    EXPECT_EQ(engine.scenes().loadCount(), 1);
}

TEST_F(SceneFixture, ALoadKillsTweensLinkedToNoObject) {
    engine.scenes().loadScene(0);
    frames(1);
    int fired = 0;
    tweens::delayedCall(1.0, [&] { ++fired; });
    Tween linked = tweens::delayedCall(1.0, [&] { fired += 10; });
    linked.setLink(*engine.world().find("Keeper"));
    engine.scenes().loadScene(1);
    run(2.0);
    EXPECT_EQ(fired, 10);
}

TEST_F(SceneFixture, AnUnknownSceneIsRefused) {
    LogCapture log;
    engine.scenes().loadScene(9);
    frames(1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), -1);
    EXPECT_TRUE(log.contains("Scene 9 is not in the build"));
}

}  // namespace
}  // namespace nm
