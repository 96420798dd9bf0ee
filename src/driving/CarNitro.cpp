/*
 * Switches and colours the car's flames and brake flares. Colour and on/off state are separate:
 * one is set on the lights, the other on their objects, and null entries in the lists are skipped.
 */
#include "driving/CarNitro.h"

#include "driving/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Light.h"

namespace nm {

InstanceSlot<CarNitro> CarNitro::instance{"CarNitro.instance"};

void CarNitro::awake() {
    instance.set(this);
}

void CarNitro::onEnable() {
    colourFlares(kRestingBrakeLight);
}

void CarNitro::CarNitroEnabled() {
    setNitroParticles(true);
}

void CarNitro::CarNitroDisabled() {
    setNitroParticles(false);
}

void CarNitro::fullIntensityBrakeLight() {
    colourFlares(kFullBrakeLight);
}

void CarNitro::lowIntensityBrakeLight() {
    colourFlares(kLowBrakeLight);
}

void CarNitro::onBreakFlares() {
    switchFlares(true);
}

void CarNitro::OffBreakFlares() {
    const LevelManager* run = LevelManager::instance.get();
    // Once hasPresseBrake is set the flares stay lit; with no LevelManager they go off as asked.
    if (run && run->hasPresseBrake) return;
    switchFlares(false);
}

bool CarNitro::flamesOn() const {
    for (const GameObject* flame : NitroParticles) {
        if (flame && flame->activeSelf()) return true;
    }
    return false;
}

// The first active flare, left side first, answers for all, since colourFlares gives every flare
// the same colour.
Color CarNitro::brakeLightColor() const {
    for (const auto* side : {&Lbreak, &Rbreak}) {
        for (const Light* flare : *side) {
            if (flare && flare->gameObject().activeSelf()) return flare->color;
        }
    }
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

void CarNitro::setNitroParticles(bool on) {
    for (GameObject* flame : NitroParticles) {
        if (flame) flame->setActive(on);
    }
}

// Flares that are off are coloured too, so they show the latest colour when switched on.
void CarNitro::colourFlares(Color color) {
    for (auto* side : {&Lbreak, &Rbreak}) {
        for (Light* flare : *side) {
            if (flare) flare->color = color;
        }
    }
}

void CarNitro::switchFlares(bool on) {
    for (auto* side : {&Lbreak, &Rbreak}) {
        for (Light* flare : *side) {
            if (flare) flare->gameObject().setActive(on);
        }
    }
}

}  // namespace nm
