/*
 * Creates what a driving run needs besides its interface: road, traffic, the player's car, sky,
 * light and camera. GameplayWorld::build reads the saved stage, sets the fog distances and wires
 * the managers, then calls buildPlayer, buildSky and buildCamera, and returns one struct of
 * pointers for the scene to pass on. The order counts, since later steps use what earlier ones
 * stored: the garage must exist before bodies are added to it, and the player before the camera
 * targets it.
 */
#include "scenes/GameplayWorld.h"

#include <array>
#include <memory>
#include <string>

#include "driving/CameraFollowScript.h"
#include "driving/CullingDistance.h"
#include "driving/DirectionalLightRT.h"
#include "driving/EnvironmentManager.h"
#include "driving/FollowPlayer.h"
#include "driving/GlossTimeScript.h"
#include "driving/LevelCatalog.h"
#include "driving/Skybox.h"
#include "driving/TrafficSetup.h"
#include "driving/VehicleBody.h"
#include "driving/VehicleCatalog.h"
#include "driving/VehicleManager.h"
#include "driving/WorldViewUpdater.h"
#include "packages/traffic/ChaseCamera.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/RacerSettings.h"
#include "packages/traffic/RoadPool.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/VehicleFactory.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Texture.h"
#include "platform/WorldView.h"
#include "scenes/StageLooks.h"

namespace nm {
namespace {

// The later skies of the three stages; the morning ones are the stages' own looks.
const Texture kForestEvening{
    "ForestEveningSky", {0.30f, 0.25f, 0.55f, 1.0f}, {0.98f, 0.62f, 0.38f, 1.0f}};
// The first colour is the top of the sky and the second its horizon. These textures last as long
// as the program, so the environment manager can hold plain pointers to them.
const Texture kCityEvening{
    "CityEveningSky", {0.32f, 0.30f, 0.50f, 1.0f}, {0.90f, 0.66f, 0.60f, 1.0f}};
const Texture kDesertEvening{
    "DesertEveningSky", {0.35f, 0.22f, 0.45f, 1.0f}, {1.0f, 0.55f, 0.25f, 1.0f}};
const Texture kForestNight{
    "ForestNightSky", {0.02f, 0.03f, 0.10f, 1.0f}, {0.08f, 0.12f, 0.25f, 1.0f}};
const Texture kCityNight{"CityNightSky", {0.04f, 0.05f, 0.12f, 1.0f}, {0.18f, 0.20f, 0.30f, 1.0f}};
const Texture kDesertNight{
    "DesertNightSky", {0.02f, 0.02f, 0.08f, 1.0f}, {0.12f, 0.10f, 0.20f, 1.0f}};

// The morning sky of each stage, made once from its look.
const Texture& morningSky(int stage) {
    // Filled on the first call and kept from then on, so callers may store the address of what is
    // returned. The names follow the stage numbers: entry s is paired with the look of stage s.
    static const std::array<Texture, 3> skies = [] {
        const char* names[] = {"ForestMorningSky", "CityMorningSky", "DesertMorningSky"};
        std::array<Texture, 3> made;
        for (int s = 0; s < 3; ++s) {
            const WorldEnvironment look = StageLooks::environment(s);
            made[static_cast<size_t>(s)] = {names[s], look.skyTop, look.skyHorizon};
        }
        return made;
    }();
    // There is no range check here, so the stage must be 0, 1 or 2.
    return skies[static_cast<size_t>(stage)];
}

// Roadside scenery gives way to the fog well before the road and the cars do.
constexpr float kSceneryCullDistance = 180.0f;

// The player's car: a body per garage vehicle first, and the sound holder sixth.
GameObject& buildPlayer(World& world, VehicleManager& garage) {
    GameObject& car = VehicleFactory::createPlayer(world, "PlayerVehicle");
    GameObject& bodies = world.create("Bodies", &car);
    // One material is shared by all the bodies, so a change of gloss shows on whichever car is
    // chosen. The gloss script gets a bare pointer; the renderers below are what keep the material
    // alive.
    auto paint = std::make_shared<Material>("CarPaint");
    bodies.addComponent<GlossTimeScript>().glossMaterial = paint.get();
    const auto& vehicles = VehicleCatalog::shipped().vehicles;
    // Catalogue order is kept, so AllCars[i] is the body made from vehicles[i]. The object names
    // count from one: index 0 becomes Car1.
    for (size_t i = 0; i < vehicles.size(); ++i) {
        GameObject& body = world.create("Car" + std::to_string(i + 1), &bodies);
        body.addComponent<VehicleBody>().takeFrom(vehicles[i]);
        body.addComponent<MeshRenderer>().sharedMaterial = paint;
        garage.AllCars.push_back(&body);
    }
    for (const char* name : {"Lbreak", "Rbreak", "NitroParticles", "backLightEffect"}) {
        world.create(name, &car);
    }
    // Bodies and the four effect objects come before this one, which makes it the sixth child
    // created here. Adding a child above, or reordering them, would shift its position.
    world.create("All Audio Sources", &car);
    return car;
}

// Gives the environment manager the objects, colours and textures of all three stages at once, so
// that SetEnvironment can later pick by stage number. The sun, snow and sky material also go into
// the result, where the world view picks them up.
void buildSky(World& world, GameplayWorld& out) {
    auto& env = world.create("EnvironmentManager").addComponent<EnvironmentManager>();
    out.environment = &env;
    env.forestSky = &world.create("forestSky");
    env.SnowSky = &world.create("SnowSky");
    env.desertSky = &world.create("desertSky");
    env.forestSky->transform().localScale = {1.0f, 0.8f, 1.0f};
    env.desertSky->transform().localScale = {1.2f, 0.9f, 1.2f};
    env.skyDome = &world.create("skyDome");
    env.snowParticle = &world.create("snowParticle");
    // Snow starts switched off, and the world view is given this same object.
    env.snowParticle->setActive(false);
    out.snow = env.snowParticle;

    GameObject& sunObject = world.create("DirectionalLight");
    sunObject.transform().localEulerAngles = {50.0f, -30.0f, 0.0f};
    out.sun = &sunObject.addComponent<Light>();
    sunObject.addComponent<DirectionalLightRT>();
    env.DirectionalLight = out.sun;
    const WorldEnvironment forest = StageLooks::environment(EnvironmentManager::kForest);
    const WorldEnvironment city = StageLooks::environment(EnvironmentManager::kCity);
    const WorldEnvironment desert = StageLooks::environment(EnvironmentManager::kDesert);
    env.ForestDirectionalLightColor = forest.sunColor;
    // The manager's Snow fields serve the city stage, so its light and fog colours come from the
    // city look.
    env.SnowDirectionalLightColor = city.sunColor;
    env.DesertDirectionalLightColor = desert.sunColor;
    env.ForestFogColor = forest.fogColor;
    env.SnowFogColor = city.fogColor;
    env.DesertFogColor = desert.fogColor;

    GameObject& mesh = world.create("SkyBoxMesh");
    mesh.setActive(false);
    mesh.addComponent<Skybox>();
    auto material = std::make_shared<Material>("SkyBoxMeshMaterial");
    mesh.addComponent<MeshRenderer>().sharedMaterial = material;
    env.SkyBoxMesh = &mesh;
    // Both this pointer and the one in the result are bare; the mesh's renderer shares ownership
    // of the material and must keep it while they are in use.
    env.SkyBoxMeshMaterial = material.get();
    out.sky = material.get();
    // Taking the address is sound because morningSky returns a reference into a static array, not
    // a temporary.
    env.MorningSkyTextureForest = &morningSky(EnvironmentManager::kForest);
    env.MorningSkyTextureCity = &morningSky(EnvironmentManager::kCity);
    env.MorningSkyTextureDesert = &morningSky(EnvironmentManager::kDesert);
    env.EveningSkyTextureForest = &kForestEvening;
    env.EveningSkyTextureCity = &kCityEvening;
    env.EveningSkyTextureDesert = &kDesertEvening;
    env.NightSkyTextureForest = &kForestNight;
    env.NightSkyTextureCity = &kCityNight;
    env.NightSkyTextureDesert = &kDesertNight;
}

// Splits the view over two objects: the rig follows the player and takes the drag, while the
// camera under it carries the chase behaviour. Both need out.player, so the car has to be built
// first.
void buildCamera(World& world, GameplayWorld& out) {
    GameObject& rig = world.create("CameraRig");
    auto& follow = rig.addComponent<FollowPlayer>();
    follow.player = out.player;
    follow.damping = 6.0f;
    // At rest the rig lifts the chase camera's view toward the horizon; a drag starts there.
    follow.offset = {-15.0f, 0.0f, 0.0f};
    // The resting angle of -15 lies inside these limits, 5 above the lower one and 45 below the
    // upper.
    follow.low = -20;
    follow.high = 30;
    out.orbit = &rig.addComponent<CameraFollowScript>();
    // Copied from the offset so the two agree; with different values the view would jump when a
    // drag begins.
    out.orbit->yAngle = follow.offset.x;
    out.cameraRig = &rig;

    GameObject& eye = world.create("MainCamera", &rig);
    out.camera = &eye.addComponent<Camera>();
    out.chase = &eye.addComponent<ChaseCamera>();
    out.chase->target = out.player;
    // High and far enough back that the car sits low on the screen and the traffic ahead shows
    // over its roof in every lane.
    out.chase->height = 4.8f;
    out.chase->distance = 10.0f;
    auto& culling = eye.addComponent<CullingDistance>();
    culling.mainCamera = out.camera;
    // The distances are indexed by layer, and only the scenery layer is given one here, so the
    // road and cars are not cut at 180 units.
    culling.distances[static_cast<size_t>(WorldViewUpdater::kSceneryLayer)] = kSceneryCullDistance;
}

}  // namespace

GameplayWorld GameplayWorld::build(Engine& engine) {
    World& world = engine.world();
    GameplayWorld out;
    // How far the stage's fog lets one see.
    auto& render = world.create("RenderSettings").addComponent<RenderSettings>();
    // A player with no saved choice gets stage 1. A saved number outside the range, such as -1 or
    // kStages itself, also falls back to 1, so the look is never asked for a stage that does not
    // exist.
    int stage = engine.prefs().getInt(RoadPool::CURRENT_STAGE_SELECTED_PP, 1);
    if (stage < 0 || stage >= RoadPool::kStages) stage = 1;
    const WorldEnvironment look = StageLooks::environment(stage);
    // Only the fog's distances are set here; its colours go to the environment manager in
    // buildSky.
    render.fogStartDistance = look.fogStart;
    render.fogEndDistance = look.fogEnd;
    out.hub = &world.create("GameplayModeHandler").addComponent<GameplayModeHandler>();
    out.road = &world.create("RoadPool").addComponent<RoadPool>();
    // The manager is looked up when a road is created rather than captured now, because buildSky
    // makes it further down. The stage passed in is the road's own, not the one read above.
    out.road->onRoadCreated = [](int stage) {
        EnvironmentManager::instance.call(
            "SetEnvironment", [stage](EnvironmentManager& env) { env.SetEnvironment(stage); });
    };
    out.traffic = &world.create("TrafficSpawner").addComponent<TrafficSpawner>();
    // Seed and density come from one setup, worked out from the saved choices, the level catalogue
    // and the current real time.
    const TrafficSetup traffic =
        TrafficSetup::forRun(engine.prefs(), LevelCatalog::shipped(), engine.time().realTime);
    out.traffic->seed = traffic.seed;
    out.traffic->density = traffic.density;

    // The vehicle manager starts after the mode handler has spawned the car it tunes.
    out.garage = &world.create("VehicleManager").addComponent<VehicleManager>();
    // The garage is passed by reference and receives a body per vehicle, so it has to be created
    // first.
    out.player = &buildPlayer(world, *out.garage);
    out.hub->player = out.player;

    buildSky(world, out);
    buildCamera(world, out);
    return out;
}

}  // namespace nm
