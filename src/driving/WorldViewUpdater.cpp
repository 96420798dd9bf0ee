/*
 * Rebuilds the renderer's picture of the run once per frame from the scene's objects and shared
 * instances. lateUpdate picks the target view, and each helper then fills its own part of it:
 * camera, road, cars, or environment with speed lines; the gates are copied last. The helpers
 * don't depend on one another's results. Camera, road, cars and gates are emptied when their
 * source is absent, while scenery, sky, sun and fog keep the values they had.
 */
#include "driving/WorldViewUpdater.h"

#include <cmath>

#include "driving/CarNitro.h"
#include "driving/CheckPointSpawnManager.h"
#include "driving/VehicleBody.h"
#include "driving/VehicleManager.h"
#include "packages/traffic/ChaseCamera.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/RacerSettings.h"
#include "packages/traffic/RoadPool.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/TrafficVehicle.h"
#include "packages/traffic/VehicleFactory.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/RenderSettings.h"
#include "platform/Texture.h"
#include "platform/physics/BoxCollider.h"

namespace nm {
namespace {

constexpr float kRadians = 0.017453292519943295f;

// A yaw turns +z toward +x; a positive pitch tilts +z down.
Vec3 rotate(Vec3 v, float pitchDegrees, float yawDegrees) {
    // Pitch about x comes first, then yaw about y; swapping them would tilt about the wrong axis.
    // With pitch 30 and yaw 0, the offset (0, 0, -10) becomes y = 5, z = -8.66, so a camera behind
    // the rig rises as the rig looks down.
    const float p = pitchDegrees * kRadians;
    const float y = yawDegrees * kRadians;
    const Vec3 pitched{v.x, v.y * std::cos(p) - v.z * std::sin(p),
                       v.y * std::sin(p) + v.z * std::cos(p)};
    return {pitched.x * std::cos(y) + pitched.z * std::sin(y), pitched.y,
            -pitched.x * std::sin(y) + pitched.z * std::cos(y)};
}

// Stage 1 and any number without a case of its own show the snowy city.
Scenery sceneryOf(int stage) {
    switch (stage) {
        case 0:
            return Scenery::Forest;
        case 2:
            return Scenery::Desert;
        default:
            return Scenery::SnowyCity;
    }
}

// A car without a box collider still needs a size to be drawn, so it gets the factory's standard
// one.
Vec3 sizeOf(const GameObject& car) {
    const auto* box = car.getComponent<BoxCollider>();
    return box ? box->size() : VehicleFactory::kCarSize;
}

// The footprint's centre stands on the road.
Vec3 onRoad(Vec3 position) {
    return {position.x, 0.0f, position.z};
}

}  // namespace

void WorldViewUpdater::lateUpdate() {
    // current() makes the same choice, so its readers see the view filled here.
    WorldView& out = view ? *view : ownView_;
    updateCamera(out);
    updateRoad(out);
    updateCars(out);
    updateEnvironment(out);
    const CheckPointSpawnManager* spawner = CheckPointSpawnManager::instance.get();
    out.gates = spawner ? spawner->gates() : std::vector<WorldGate>{};
}

void WorldViewUpdater::updateCamera(WorldView& out) const {
    if (!mainCamera) {
        out.camera.reset();
        return;
    }
    WorldCamera camera;
    const GameObject& eye = mainCamera->gameObject();
    const Vec3 own = eye.transform().localEulerAngles;
    // Only a direct child of the rig takes this branch, since localPosition and localEulerAngles
    // are relative to the immediate parent.
    if (cameraRig && eye.parent() == cameraRig) {
        const Vec3 rig = cameraRig->transform().localEulerAngles;
        camera.position =
            cameraRig->position() + rotate(eye.transform().localPosition, rig.x, rig.y);
        // The angles simply add up: a rig at pitch 10 with a camera at pitch 5 looks down by 15.
        // Roll is not passed on.
        camera.pitch = rig.x + own.x;
        camera.yaw = rig.y + own.y;
    } else {
        camera.position = eye.position();
        camera.pitch = own.x;
        camera.yaw = own.y;
    }
    camera.fieldOfView = chaseCamera ? chaseCamera->currentFieldOfView() : mainCamera->fieldOfView;
    camera.nearClip = mainCamera->nearClipPlane;
    camera.farClip = mainCamera->farClipPlane;
    camera.layerCullDistances = mainCamera->layerCullDistances;
    out.camera = camera;
}

void WorldViewUpdater::updateRoad(WorldView& out) const {
    // Cleared before the pool is looked up, so that a scene without one shows no segments left
    // from an earlier frame.
    out.road.clear();
    const RoadPool* pool = RoadPool::instance.get();
    if (!pool) return;
    const RoadLayout& layout = GameplayModeHandler::activeRoad();
    for (const GameObject* segment : pool->segments()) {
        out.road.push_back({segment->position().z, pool->segmentLength, 0.0f, layout.laneCount,
                            layout.laneWidth, layout.twoWay});
    }
}

void WorldViewUpdater::updateCars(WorldView& out) const {
    out.cars.clear();
    if (const PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get()) {
        const GameObject& car = handler->gameObject();
        // An inactive player car is left out of the list altogether; the traffic below is still
        // added.
        if (car.activeInHierarchy()) {
            WorldCar player;
            player.position = onRoad(car.position());
            player.size = sizeOf(car);
            player.isPlayer = true;
            player.layer = RacerSettings::kPlayerLayer;
            if (const VehicleController* controller = handler->vehicle()) {
                player.brakeLights = controller->input.brake > 0.0f;
            }
            if (const CarNitro* looks = CarNitro::instance.get()) {
                player.tailLights = looks->brakeLightColor();
                player.flames = looks->flamesOn();
                // Either source lights the brakes: the pedal read above or this effect object. It
                // only ever switches them on, so it can't cancel real braking.
                if (looks->backLightEffect && looks->backLightEffect->activeSelf()) {
                    player.brakeLights = true;
                }
            }
            if (const VehicleManager* garage = VehicleManager::instance.get()) {
                // A vehicle number of 0 gives -1, which wraps to a huge size_t and fails the
                // bounds test below. One comparison therefore covers both ends, and the car keeps
                // its default colour.
                const auto index = static_cast<size_t>(garage->currentVehicle - 1);
                const GameObject* body =
                    index < garage->AllCars.size() ? garage->AllCars[index] : nullptr;
                if (const VehicleBody* look = body ? body->getComponent<VehicleBody>() : nullptr) {
                    player.color = look->bodyColor;
                }
            }
            out.cars.push_back(player);
        }
    }
    const TrafficSpawner* traffic = TrafficSpawner::instance.get();
    if (!traffic) return;
    for (const TrafficVehicle* vehicle : traffic->vehicles()) {
        const GameObject& object = vehicle->gameObject();
        if (!object.activeInHierarchy()) continue;
        WorldCar car;
        car.position = onRoad(object.position());
        car.size = vehicle->size;
        // A negative direction marks oncoming traffic, whose front is turned to the camera.
        car.facingCamera = vehicle->direction < 0;
        car.layer = object.layer();
        if (!trafficColors.empty()) {
            // The remainder lets a short palette serve many bodies: index 7 with 5 colours takes
            // colour 2. The emptiness test above also prevents a division by zero.
            car.color =
                trafficColors[static_cast<size_t>(vehicle->bodyIndex) % trafficColors.size()];
        }
        out.cars.push_back(car);
    }
}

void WorldViewUpdater::updateEnvironment(WorldView& out) const {
    WorldEnvironment& env = out.environment;
    if (const RoadPool* pool = RoadPool::instance.get()) env.scenery = sceneryOf(pool->stage);
    if (const Texture* sky = skyMaterial ? skyMaterial->texture("_MainTex") : nullptr) {
        env.skyTop = sky->top;
        env.skyHorizon = sky->bottom;
    }
    if (sun) env.sunColor = sun->color;
    if (const RenderSettings* settings = RenderSettings::current.get()) {
        env.fogColor = settings->fogColor;
        // Without fog both distances go out to a million, so the renderer needs no separate switch
        // for it.
        env.fogStart = settings->fog ? settings->fogStartDistance : 1.0e6f;
        env.fogEnd = settings->fog ? settings->fogEndDistance : 1.0e6f;
    }
    // Snow and speed lines are set afresh each frame, and a missing object counts as off.
    env.snow = snow && snow->activeInHierarchy();
    out.speedLines = speedLines && speedLines->activeInHierarchy();
    env.sceneryLayer = kSceneryLayer;
}

}  // namespace nm
