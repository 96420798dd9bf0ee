/*
 * Assembles player and traffic cars from the same collider and physics setup, differing in tag,
 * layer, mass and controller. Both are switched off right after creation and returned that way, so
 * the caller decides when a car appears.
 */
#include "packages/traffic/VehicleFactory.h"

#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/RacerSettings.h"
#include "packages/traffic/TrafficVehicle.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace nm {

namespace {
void addBody(GameObject& car, float mass) {
    auto& rb = car.addComponent<Rigidbody>();
    rb.setMass(mass);
    // Cars keep facing along the road; a lane change is a slide.
    rb.setFreezeRotation(true);
    auto& box = car.addComponent<BoxCollider>();
    box.setSize(VehicleFactory::kCarSize);
    // Low friction and a little bounce let touching cars slide along each other rather than grip.
    box.setFriction(0.1f);
    box.setBounciness(0.2f);
}
}  // namespace

GameObject& VehicleFactory::createPlayer(World& world, std::string name, GameObject* parent) {
    GameObject& car = world.create(std::move(name), parent);
    car.setActive(false);
    car.setTag("Player");
    car.setLayer(RacerSettings::kPlayerLayer);
    addBody(car, 1400.0f);
    // Added after the body, because the controller's awake looks up the Rigidbody and warns when
    // there is none.
    car.addComponent<VehicleController>();
    car.addComponent<PlayerVehicleHandler>();
    return car;
}

GameObject& VehicleFactory::createTraffic(World& world, std::string name, GameObject* parent) {
    GameObject& car = world.create(std::move(name), parent);
    car.setActive(false);
    car.setTag("Traffic");
    car.setLayer(RacerSettings::kTrafficLayer);
    addBody(car, 1500.0f);
    // Also after the body: its awake fetches the Rigidbody and takes the car's size from the
    // BoxCollider.
    car.addComponent<TrafficVehicle>();
    return car;
}

}  // namespace nm
