/*
 * Sets up the player's car at scene start: the bodies are hidden, the stored vehicle number picks
 * the one to show, and the controller gets its stock figures and then its upgrades. showBody must
 * run before SetCarValues, because the first assigns maxSpeed and the second adds to it. Vehicle
 * numbers count from 1, while the upgrade keys count from 0.
 */
#include "driving/VehicleManager.h"

#include <string>

#include "driving/VehicleBody.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "profile/PrefKeyBuilder.h"

namespace nm {

InstanceSlot<VehicleManager> VehicleManager::instance{"VehicleManager.instance"};

void VehicleManager::awake() {
    instance.set(this);
}

void VehicleManager::start() {
    for (GameObject* body : AllCars) {
        if (body) body->setActive(false);
    }
    currentVehicle = prefs().getInt(_CURRENT_VEHICLE, 1);
    showBody();
    SetCarValues();
}

void VehicleManager::showBody() {
    // A number out of range and an empty slot both fall back to vehicle 1. The fallback changes
    // currentVehicle but not the stored choice, and SetCarValues then reads vehicle 1's levels.
    if (currentVehicle < 1 || currentVehicle > static_cast<int>(AllCars.size()) ||
        !AllCars[static_cast<size_t>(currentVehicle - 1)]) {
        Debug::warning("Vehicle " + std::to_string(currentVehicle) +
                       " has no body: vehicle 1 used");
        currentVehicle = 1;
        if (AllCars.empty() || !AllCars.front()) return;
    }
    GameObject& body = *AllCars[static_cast<size_t>(currentVehicle - 1)];
    body.setActive(true);
    // The stock car of this body, before the upgrades below.
    auto* look = body.getComponent<VehicleBody>();
    auto* handler = PlayerVehicleHandler::instance.get();
    VehicleController* controller = handler ? handler->vehicle() : nullptr;
    if (look && controller) {
        controller->maxSpeed = look->baseSpeed;
        controller->sideSpeed = look->handling;
    }
}

void VehicleManager::SetCarValues() {
    const int k = currentVehicle - 1;
    currentVehicleSpeedLevel = prefs().getInt(PrefKeyBuilder::vehicleSpeedLvl(k), 1);
    currentVehicleBrakeLevel = prefs().getInt(PrefKeyBuilder::vehicleBrakeLvl(k), 1);
    currentVehicleHandlingLevel = prefs().getInt(PrefKeyBuilder::vehicleHandlingLvl(k), 1);

    auto* handler = PlayerVehicleHandler::instance.get();
    VehicleController* controller = handler ? handler->vehicle() : nullptr;
    if (!controller) {
        Debug::log("PlayerVehicleHandler is NULL: vehicle upgrades not applied");
        return;
    }
    // Level 3 on a base of 120 gives 150. This adds to the current value, so each call needs a
    // fresh base, whereas the two assignments below can be repeated.
    controller->maxSpeed += static_cast<float>(currentVehicleSpeedLevel) * 10.0f;
    controller->highwayBrakingAssistance = static_cast<float>(currentVehicleBrakeLevel);
    controller->highwaySteeringAssistance = static_cast<float>(currentVehicleHandlingLevel);
}

}  // namespace nm
