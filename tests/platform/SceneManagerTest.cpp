/*
 * Checks how scenes are loaded, built and replaced. Builders are registered under an index, a load
 * request is carried out as frames are stepped, and the tests then look at which objects, tweens
 * and journal entries remain. The later tests use a scene built in two steps, where lifecycle
 * calls must hold back until the second step has run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

struct Counter : Component {
    int value = 0;
};

struct SceneFixture : EngineTest {
    // Registers the builders only; the world stays without their objects until a test requests a
    // load. Keeper is marked to outlive loads and Local is not, which gives the tests one object
    // of each kind.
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
    // -1 means that no scene has been loaded yet.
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
    // A newly built Counter would hold 0, so 7 shows that the same component came through the
    // load.
    EXPECT_EQ(engine.world().find("Keeper")->getComponent<Counter>()->value, 7);
    EXPECT_NE(engine.world().find("Other"), nullptr);
}

TEST_F(SceneFixture, TwoRequestsInOneFrameLoadOnce) {
    engine.scenes().loadScene(1);
    engine.scenes().loadScene(1);
    // The second frame gives a wrongly queued second load the chance to show up in the count.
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
    // The two calls add different amounts so the sum tells which ran: 10 is the linked one alone,
    // 11 would be both and 1 only the unlinked one. The link holds because Keeper survives the
    // load.
    EXPECT_EQ(fired, 10);
}

TEST_F(SceneFixture, AnUnknownSceneIsRefused) {
    LogCapture log;
    engine.scenes().loadScene(9);
    frames(1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), -1);
    EXPECT_TRUE(log.contains("Scene 9 is not in the build"));
}

// Notes its lifecycle calls, and whether its creation call saw the whole scene.
struct Noter : Component {
    Noter(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    // Looks for the object made by the second build step, so a call that comes too early marks its
    // own journal entry.
    void awake() override {
        const bool whole = engine().world().find("Rest") != nullptr;
        journal.push_back(name + " awake" + (whole ? "" : " in half a scene"));
    }
    void onEnable() override { journal.push_back(name + " shown"); }
    void start() override { journal.push_back(name + " start"); }
    std::vector<std::string>& journal;
    std::string name;
};

// A scene whose builder leaves its second half for the next frame.
struct SplitSceneFixture : EngineTest {
    SplitSceneFixture() {
        engine.scenes().registerScene(0, "split", [this](Engine& e) {
            GameObject& first = e.world().create("First");
            first.addComponent<Noter>(journal, "First");
            first.addComponent<Button>().addOnClick([this, &e] {
                journal.push_back(e.world().find("Rest") ? "clicked" : "clicked in half a scene");
            });
            // Queued from inside the builder, which is the only place where a step is accepted.
            e.scenes().buildNextFrame([this](Engine& next) {
                journal.push_back("rest built");
                next.world().create("Rest").addComponent<Noter>(journal, "Rest");
            });
        });
        engine.scenes().addLoadListener(
            [this](int, const std::string& name) { journal.push_back("loaded " + name); });
        engine.scenes().loadScene(0);
        // Runs the load and the first build step only, so each test begins with the scene half
        // built.
        frames(1);
    }
};

TEST_F(SplitSceneFixture, TheRestIsBuiltBeforeTheNextFrameAndCreationCallsWaitForIt) {
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_NE(engine.world().find("First"), nullptr);
    EXPECT_EQ(engine.world().find("Rest"), nullptr);
    EXPECT_TRUE(journal.empty());
    frames(1);
    // Each object is woken and shown in turn once the second step is done, the load listener
    // follows, and the start calls come last.
    const std::vector<std::string> expected{"rest built",  "First awake", "First shown",
                                            "Rest awake",  "Rest shown",  "loaded split",
                                            "First start", "Rest start"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SplitSceneFixture, AClickBetweenTheTwoFramesMeetsTheWholeScene) {
    // No frame is stepped here: the click itself completes the build before its handler runs, so
    // the start entries are still absent.
    ASSERT_TRUE(engine.world().find("First")->getComponent<Button>()->click());
    const std::vector<std::string> expected{"rest built", "First awake", "First shown",
                                            "Rest awake", "Rest shown",  "loaded split",
                                            "clicked"};
    EXPECT_EQ(journal, expected);
    frames(1);
    // The following frame must not run the finished step again; it only adds the start calls.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "rest built"), 1);
    EXPECT_EQ(journal.back(), "Rest start");
}

TEST_F(SceneFixture, AStepLeftOutsideABuildIsRefused) {
    LogCapture log;
    bool ran = false;
    engine.scenes().buildNextFrame([&](Engine&) { ran = true; });
    // A frame passes so that a step kept in spite of the refusal would have the chance to run.
    frames(1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.contains("A scene build step was left outside a scene build"));
}

}  // namespace
}  // namespace nm
