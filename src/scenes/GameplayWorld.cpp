#include "scenes/GameplayWorld.h"

#include <memory>
#include <string>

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

namespace nm {
namespace {

// The skies of the three stages at the three times of day.
const Texture kForestMorning{
    "ForestMorningSky", {0.22f, 0.48f, 0.88f, 1.0f}, {0.72f, 0.86f, 0.98f, 1.0f}};
const Texture kCityMorning{
    "CityMorningSky", {0.46f, 0.58f, 0.74f, 1.0f}, {0.86f, 0.90f, 0.95f, 1.0f}};
const Texture kDesertMorning{
    "DesertMorningSky", {0.20f, 0.50f, 0.86f, 1.0f}, {0.98f, 0.86f, 0.66f, 1.0f}};
const Texture kForestEvening{
    "ForestEveningSky", {0.30f, 0.25f, 0.55f, 1.0f}, {0.98f, 0.62f, 0.38f, 1.0f}};
const Texture kCityEvening{
    "CityEveningSky", {0.32f, 0.30f, 0.50f, 1.0f}, {0.90f, 0.66f, 0.60f, 1.0f}};
const Texture kDesertEvening{
    "DesertEveningSky", {0.35f, 0.22f, 0.45f, 1.0f}, {1.0f, 0.55f, 0.25f, 1.0f}};
const Texture kForestNight{
    "ForestNightSky", {0.02f, 0.03f, 0.10f, 1.0f}, {0.08f, 0.12f, 0.25f, 1.0f}};
const Texture kCityNight{"CityNightSky", {0.04f, 0.05f, 0.12f, 1.0f}, {0.18f, 0.20f, 0.30f, 1.0f}};
const Texture kDesertNight{
    "DesertNightSky", {0.02f, 0.02f, 0.08f, 1.0f}, {0.12f, 0.10f, 0.20f, 1.0f}};

// Roadside scenery gives way to the fog well before the road and the cars do.
constexpr float kSceneryCullDistance = 180.0f;

// The player's car: a body per garage vehicle first, and the sound holder sixth.
GameObject& buildPlayer(World& world, VehicleManager& garage) {
    GameObject& car = VehicleFactory::createPlayer(world, "PlayerVehicle");
    GameObject& bodies = world.create("Bodies", &car);
    auto paint = std::make_shared<Material>("CarPaint");
    bodies.addComponent<GlossTimeScript>().glossMaterial = paint.get();
    const auto& vehicles = VehicleCatalog::shipped().vehicles;
    for (size_t i = 0; i < vehicles.size(); ++i) {
        GameObject& body = world.create("Car" + std::to_string(i + 1), &bodies);
        body.addComponent<VehicleBody>().takeFrom(vehicles[i]);
        body.addComponent<MeshRenderer>().sharedMaterial = paint;
        garage.AllCars.push_back(&body);
    }
    for (const char* name : {"Lbreak", "Rbreak", "NitroParticles", "backLightEffect"}) {
        world.create(name, &car);
    }
    world.create("All Audio Sources", &car);
    return car;
}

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
    env.snowParticle->setActive(false);
    out.snow = env.snowParticle;

    GameObject& sunObject = world.create("DirectionalLight");
    sunObject.transform().localEulerAngles = {50.0f, -30.0f, 0.0f};
    out.sun = &sunObject.addComponent<Light>();
    sunObject.addComponent<DirectionalLightRT>();
    env.DirectionalLight = out.sun;
    env.ForestDirectionalLightColor = {1.0f, 0.98f, 0.90f, 1.0f};
    env.SnowDirectionalLightColor = {0.92f, 0.95f, 1.0f, 1.0f};
    env.DesertDirectionalLightColor = {1.0f, 0.92f, 0.78f, 1.0f};
    env.ForestFogColor = {0.70f, 0.82f, 0.90f, 1.0f};
    env.SnowFogColor = {0.84f, 0.88f, 0.93f, 1.0f};
    env.DesertFogColor = {0.96f, 0.84f, 0.66f, 1.0f};

    GameObject& mesh = world.create("SkyBoxMesh");
    mesh.setActive(false);
    mesh.addComponent<Skybox>();
    auto material = std::make_shared<Material>("SkyBoxMeshMaterial");
    mesh.addComponent<MeshRenderer>().sharedMaterial = material;
    env.SkyBoxMesh = &mesh;
    env.SkyBoxMeshMaterial = material.get();
    out.sky = material.get();
    env.MorningSkyTextureForest = &kForestMorning;
    env.MorningSkyTextureCity = &kCityMorning;
    env.MorningSkyTextureDesert = &kDesertMorning;
    env.EveningSkyTextureForest = &kForestEvening;
    env.EveningSkyTextureCity = &kCityEvening;
    env.EveningSkyTextureDesert = &kDesertEvening;
    env.NightSkyTextureForest = &kForestNight;
    env.NightSkyTextureCity = &kCityNight;
    env.NightSkyTextureDesert = &kDesertNight;
}

void buildCamera(World& world, GameplayWorld& out) {
    GameObject& rig = world.create("CameraRig");
    auto& follow = rig.addComponent<FollowPlayer>();
    follow.player = out.player;
    follow.damping = 6.0f;
    follow.low = -15;
    follow.high = 30;
    out.cameraRig = &rig;

    GameObject& eye = world.create("MainCamera", &rig);
    out.camera = &eye.addComponent<Camera>();
    out.chase = &eye.addComponent<ChaseCamera>();
    out.chase->target = out.player;
    auto& culling = eye.addComponent<CullingDistance>();
    culling.mainCamera = out.camera;
    culling.distances[static_cast<size_t>(WorldViewUpdater::kSceneryLayer)] = kSceneryCullDistance;
}

}  // namespace

GameplayWorld GameplayWorld::build(Engine& engine) {
    World& world = engine.world();
    GameplayWorld out;
    world.create("RenderSettings").addComponent<RenderSettings>();
    out.hub = &world.create("GameplayModeHandler").addComponent<GameplayModeHandler>();
    out.road = &world.create("RoadPool").addComponent<RoadPool>();
    out.road->onRoadCreated = [](int stage) {
        EnvironmentManager::instance.call(
            "SetEnvironment", [stage](EnvironmentManager& env) { env.SetEnvironment(stage); });
    };
    out.traffic = &world.create("TrafficSpawner").addComponent<TrafficSpawner>();
    const TrafficSetup traffic =
        TrafficSetup::forRun(engine.prefs(), LevelCatalog::shipped(), engine.time().realTime);
    out.traffic->seed = traffic.seed;
    out.traffic->density = traffic.density;

    // The vehicle manager starts after the mode handler has spawned the car it tunes.
    out.garage = &world.create("VehicleManager").addComponent<VehicleManager>();
    out.player = &buildPlayer(world, *out.garage);
    out.hub->player = out.player;

    buildSky(world, out);
    buildCamera(world, out);
    return out;
}

}  // namespace nm
