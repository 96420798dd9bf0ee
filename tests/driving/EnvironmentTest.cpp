/*
 * Checks the look of the gameplay scene and the parts that move with time or with the car: sky,
 * light, fog, snow, gloss, camera distances and the camera rig. Stage and time of day are read
 * from the store when the scene loads, so tests write them before load(). Most tests then compare
 * live objects with the scene's own data, and the rest advance the clock and check where things
 * have got to.
 */
#include <gtest/gtest.h>

#include "driving/EnvironmentManager.h"
#include "driving/FollowPlayer.h"
#include "driving/GameplayFixture.h"
#include "driving/GlossTimeScript.h"
#include "driving/Skybox.h"
#include "platform/Camera.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Texture.h"
#include "platform/Time.h"

namespace nm {
namespace {

using Environment = test::GameplayTest;

// What the stage and the time of day show, from the scene's own sky and colour data.
TEST_F(Environment, EachStageAndTimeOfDayHasItsLook) {
    // The stage is 0 for forest, 1 for snow and 2 for desert, and also indexes the colour arrays
    // below. The snow stage uses the City skies.
    struct Case {
        int stage;
        int time;
        const char* sky;
        bool snow;
    };
    // Times as the menus store them: 1 noon, 2 evening, 3 night.
    const Case cases[] = {
        {0, 1, "ForestMorningSky", false}, {0, 2, "ForestEveningSky", false},
        {0, 3, "ForestNightSky", false},   {1, 1, "CityMorningSky", true},
        {1, 3, "CityNightSky", true},      {2, 1, "DesertMorningSky", false},
        {2, 2, "DesertEveningSky", false}, {2, 3, "DesertNightSky", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sky));
        selectMode(4);
        store.setInt("CurrentStageSelected", c.stage);
        store.setInt("CurrentTimeSelected", c.time);
        load();
        // Fetched again in each pass, since load() comes before it and a reference from an earlier
        // scene must not be kept.
        EnvironmentManager& env = *EnvironmentManager::instance.get();
        const Material& sky = *object("SkyBoxMesh").getComponent<MeshRenderer>()->sharedMaterial;
        // Asserted because the next line reads the texture's name through this pointer.
        ASSERT_NE(sky.texture("_MainTex"), nullptr);
        EXPECT_EQ(sky.texture("_MainTex")->name, c.sky);
        EXPECT_EQ(shown("snowParticle"), c.snow);
        EXPECT_TRUE(shown("SkyBoxMesh"));
        const Color stageSun[] = {env.ForestDirectionalLightColor, env.SnowDirectionalLightColor,
                                  env.DesertDirectionalLightColor};
        const Color stageFog[] = {env.ForestFogColor, env.SnowFogColor, env.DesertFogColor};
        const Color sun = env.DirectionalLight->color;
        const Color fog = RenderSettings::current.get()->fogColor;
        // The stage colours are the noon ones, so only noon can be compared exactly; for evening
        // and night the green channel stands for brightness.
        if (c.time == 1) {
            EXPECT_EQ(sun, stageSun[c.stage]);
            EXPECT_EQ(fog, stageFog[c.stage]);
        } else {
            // Later in the day the sun and the fog are darker than at noon.
            EXPECT_LT(sun.g, stageSun[c.stage].g);
            EXPECT_LT(fog.g, stageFog[c.stage].g);
        }
    }
}

TEST_F(Environment, TheDomeTakesTheStagesAnchorAndTheSkyFollowsTheCarAfterASecond) {
    selectMode(4);
    store.setInt("CurrentStageSelected", 2);
    load();
    const Transform& dome = object("skyDome").transform();
    const Transform& anchor = object("desertSky").transform();
    EXPECT_EQ(dome.localScale, anchor.localScale);
    EXPECT_EQ(dome.localPosition, anchor.localPosition);

    Skybox& sky = *object("SkyBoxMesh").getComponent<Skybox>();
    // An offset chosen here makes the last check meaningful: the sky has to stand at the car's
    // position plus this, not merely at the car.
    sky.Offset = {0.0f, -5.0f, 0.0f};
    // The target is still unset at 0.9 s and set by 1.1 s, which brackets the delay of one second.
    run(0.9);
    EXPECT_EQ(sky.Target, nullptr);
    run(0.2);
    EXPECT_EQ(sky.Target, &handler()->gameObject());
    run(0.5);
    EXPECT_EQ(object("SkyBoxMesh").transform().localPosition,
              handler()->gameObject().transform().localPosition + sky.Offset);
}

TEST_F(Environment, AnUnknownEnvironmentChangesNoLook) {
    selectMode(4);
    store.setInt("CurrentStageSelected", 0);
    load();
    EnvironmentManager& env = *EnvironmentManager::instance.get();
    const Color sun = env.DirectionalLight->color;
    // The known stages are 0 to 2, so 7 matches none, and the forest look from the load has to
    // stay.
    env.SetEnvironment(7);
    EXPECT_EQ(env.DirectionalLight->color, sun);
    EXPECT_EQ(env.SkyBoxMeshMaterial->texture("_MainTex")->name, "ForestMorningSky");
}

TEST_F(Environment, NoStoredTimeShowsNoonAndAnUnknownOneTooWithAWarning) {
    selectMode(4);
    store.setInt("CurrentStageSelected", 1);
    load();
    // Looks the manager up on every call, because each load() in the loop below may replace it.
    const auto sky = [] {
        return EnvironmentManager::instance.get()->SkyBoxMeshMaterial->texture("_MainTex")->name;
    };
    EXPECT_EQ(sky(), "CityMorningSky") << "the key's default, 1, is noon";
    for (int unknown : {0, 4}) {
        // Capture has to begin before load(), which is when the warning is written.
        LogCapture log;
        store.setInt("CurrentTimeSelected", unknown);
        load();
        EXPECT_TRUE(
            log.contains("Unknown time of day " + std::to_string(unknown) + ": noon shown"));
        EXPECT_EQ(sky(), "CityMorningSky");
    }
}

// 0.02 per real second: from 0.95 past 2.5 in about 78 s, paused or not, then back to 0.95.
TEST_F(Environment, TheGlossSweepsOnTheRealClock) {
    selectLevel(2);
    load();
    auto& gloss = *object("Bodies").getComponent<GlossTimeScript>();
    gloss.glossTime = GlossTimeScript::kRestart;
    Time::setTimeScale(0.0);
    // From 0.95, 77 s at 0.02 per second add 1.54, which gives 2.49, just short of the turn at
    // 2.5.
    run(77.0);
    EXPECT_NEAR(gloss.glossTime, 2.49f, 0.005f);
    EXPECT_EQ(gloss.glossMaterial->getFloat("_GlossTime"), gloss.glossTime);
    int frame = 0;
    // Steps frame by frame to catch the very frame of the restart. About 0.01 is left, or 0.5 s,
    // so some 30 frames are expected; the cap of 120 ends the loop if the restart does not come.
    while (gloss.glossTime > 2.0f && frame < 120) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(gloss.glossTime, GlossTimeScript::kRestart);
    // The material keeps the last value of the sweep until the next frame.
    EXPECT_GT(gloss.glossMaterial->getFloat("_GlossTime"), 2.5f);
    // The whole sweep takes (2.5 - 0.95) / 0.02 = 77.5 s; 30 frames after the 77 s give just that.
    EXPECT_NEAR(77.0 + frame / 60.0, 77.5, 0.05);
}

TEST_F(Environment, TheCameraGetsItsLayerDistancesAtTheStart) {
    selectLevel(2);
    load();
    const Camera& camera = *object("MainCamera").getComponent<Camera>();
    EXPECT_EQ(camera.layerCullDistances[10], 180.0f);
    EXPECT_EQ(camera.cullDistance(10), 180.0f);
    // Layer 8 has no distance of its own and falls back to the camera's far plane.
    EXPECT_EQ(camera.cullDistance(8), camera.farClipPlane);
}

TEST_F(Environment, TheRigSitsOnTheCarAndTurnsTowardItsOrbitWithinThePitchLimits) {
    selectLevel(2);
    load(true);
    FollowPlayer& rig = *FollowPlayer::instance.get();
    // Each part tests a different rule: the pitch of 80 is cut to the upper limit, the yaw of 90
    // is kept, and the roll of 12 is set back to 0.
    rig.offset = {80.0f, 90.0f, 12.0f};
    run(3.0);
    EXPECT_EQ(rig.gameObject().position(), handler()->gameObject().position());
    EXPECT_EQ(rig.offset.x, static_cast<float>(rig.high));
    EXPECT_EQ(rig.offset.z, 0.0f);
    // The rig turns toward its orbit over time, so after 3 s pitch and yaw are checked with a
    // tolerance of half a degree.
    const Vec3 angles = rig.transform().localEulerAngles;
    EXPECT_NEAR(angles.x, static_cast<float>(rig.high), 0.5f);
    EXPECT_NEAR(angles.y, 90.0f, 0.5f);
    EXPECT_EQ(angles.z, 0.0f);
}

}  // namespace
}  // namespace nm
