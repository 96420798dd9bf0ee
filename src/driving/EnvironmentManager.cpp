/*
 * Dresses the scene for one stage by writing to shared objects: the sky material, the sun, the
 * fog, the dome and the snow. SetEnvironment first applies the stage's noon look in full, then
 * lets SetTimeOfDay replace the sky and tint the colours for a later hour, and last starts a
 * routine that ties the sky to the player's car. Missing scene objects are mostly logged and
 * passed over, so the rest of the look still applies.
 */
#include "driving/EnvironmentManager.h"

#include <string>

#include "driving/Skybox.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/PrefStore.h"
#include "platform/RenderSettings.h"

namespace nm {

InstanceSlot<EnvironmentManager> EnvironmentManager::instance{"EnvironmentManager.instance"};

namespace {

// Multiplies channel by channel but keeps the alpha of the first colour, so a tint's alpha has no
// effect.
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a};
}

}  // namespace

void EnvironmentManager::awake() {
    instance.set(this);
}

void EnvironmentManager::SetEnvironment(int environment) {
    if (SkyBoxMesh) {
        SkyBoxMesh->setActive(true);
    } else {
        Debug::log("SkyBoxMesh is NULL");
    }
    switch (environment) {
        case kForest:
            setSky(MorningSkyTextureForest);
            placeDome(forestSky, "forestSky");
            setSunAndFog(ForestDirectionalLightColor, ForestFogColor);
            if (snowParticle) snowParticle->setActive(false);
            break;
        case kCity:
            setSky(MorningSkyTextureCity);
            placeDome(SnowSky, "SnowSky");
            setSunAndFog(SnowDirectionalLightColor, SnowFogColor);
            if (snowParticle) snowParticle->setActive(true);
            break;
        case kDesert:
            setSky(MorningSkyTextureDesert);
            placeDome(desertSky, "desertSky");
            setSunAndFog(DesertDirectionalLightColor, DesertFogColor);
            if (snowParticle) snowParticle->setActive(false);
            break;
        // An unknown stage leaves sky, sun, fog and snow as they were; the sky routine below is
        // still restarted.
        default:
            break;
    }
    if (environment >= kForest && environment <= kDesert) {
        // Stored as the menus store it: 1 noon, 2 evening, 3 night.
        const int stored = prefs().getInt(CURRENT_TIME_SELECTED_PP, 1);
        // The stored number is one above the enum value, so 2 becomes TimeOfDay 1. The range is
        // checked before the cast, and a bad value leaves the noon look already applied.
        if (stored >= 1 && stored <= static_cast<int>(TimeOfDay::Night) + 1) {
            SetTimeOfDay(environment, static_cast<TimeOfDay>(stored - 1));
        } else {
            Debug::warning("Unknown time of day " + std::to_string(stored) + ": noon shown");
        }
    }
    // A repeated call replaces the waiting routine instead of adding a second one.
    stopRoutine(skyTarget_);
    skyTarget_ = startRoutine(followPlayerWithSky());
}

// Starts from the stage's own noon colours, not from what the light shows now, so calling it twice
// does not darken twice. Noon returns without touching anything, so going back to noon takes
// SetEnvironment.
void EnvironmentManager::SetTimeOfDay(int environment, TimeOfDay time) {
    if (time == TimeOfDay::Noon) return;
    const bool night = time == TimeOfDay::Night;
    const Texture* sky = nullptr;
    Color sun;
    Color fog;
    switch (environment) {
        case kForest:
            sky = night ? NightSkyTextureForest : EveningSkyTextureForest;
            sun = ForestDirectionalLightColor;
            fog = ForestFogColor;
            break;
        case kCity:
            sky = night ? NightSkyTextureCity : EveningSkyTextureCity;
            sun = SnowDirectionalLightColor;
            fog = SnowFogColor;
            break;
        case kDesert:
            sky = night ? NightSkyTextureDesert : EveningSkyTextureDesert;
            sun = DesertDirectionalLightColor;
            fog = DesertFogColor;
            break;
        default:
            return;
    }
    // A stage without a sky of its own for this time keeps the morning one.
    if (sky) setSky(sky);
    const Color tint = night ? NightTint : EveningTint;
    // A sun of (1, 1, 1) under EveningTint becomes (1, 0.72, 0.5).
    setSunAndFog(times(sun, tint), times(fog, tint));
}

void EnvironmentManager::setSky(const Texture* texture) {
    if (!SkyBoxMeshMaterial) {
        Debug::log("SkyBoxMeshMaterial is NULL");
        return;
    }
    SkyBoxMeshMaterial->setTexture("_MainTex", texture);
}

void EnvironmentManager::setSunAndFog(Color sun, Color fog) {
    if (DirectionalLight) {
        DirectionalLight->color = sun;
    } else {
        Debug::log("DirectionalLight is NULL");
    }
    RenderSettings::current.call("fogColor", [fog](RenderSettings& r) { r.fogColor = fog; });
}

// The dome takes the anchor's place in the world, its turn and its size.
void EnvironmentManager::placeDome(const GameObject* anchor, std::string_view name) {
    if (!skyDome || !anchor) {
        Debug::log(skyDome ? std::string(name) + " is NULL" : "skyDome is NULL");
        return;
    }
    const Vec3 parent = skyDome->parent() ? skyDome->parent()->position() : Vec3{};
    Transform& dome = skyDome->transform();
    // Turns the anchor's world position into a local one: an anchor at z 300 under a parent at z
    // 100 gives 200. Only the parent's position is taken off, so this holds for a parent without
    // turn or scale.
    dome.localPosition = anchor->position() - parent;
    dome.localEulerAngles = anchor->transform().localEulerAngles;
    dome.localScale = anchor->transform().localScale;
}

// The player's car exists only once the mode handler has spawned it.
Routine EnvironmentManager::followPlayerWithSky() {
    // There is one attempt after this second; if the handler is still absent, the routine logs it
    // and ends, and the sky keeps its old Target.
    co_await WaitForSeconds{1.0};
    auto* sky = SkyBoxMesh ? SkyBoxMesh->getComponent<Skybox>() : nullptr;
    auto* handler = PlayerVehicleHandler::instance.get();
    if (!sky || !handler) {
        Debug::log(sky ? "PlayerVehicleHandler is NULL" : "Skybox is NULL");
        co_return;
    }
    sky->Target = &handler->gameObject();
}

}  // namespace nm
