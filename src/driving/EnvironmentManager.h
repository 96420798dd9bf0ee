#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "profile/TimeOfDay.h"

namespace nm {

class Light;
class Material;
struct Texture;

// The look of the stage the road pool built: the sky on the sky mesh, the sky dome's place,
// the sun's colour, the fog and the snow, and then the time of day the run was chosen for.
class EnvironmentManager : public Component {
  public:
    static constexpr const char* CURRENT_TIME_SELECTED_PP = "CurrentTimeSelected";
    // The road pool's environment numbers.
    static constexpr int kForest = 0;
    static constexpr int kCity = 1;
    static constexpr int kDesert = 2;
    static InstanceSlot<EnvironmentManager> instance;

    GameObject* SnowSky = nullptr;
    GameObject* desertSky = nullptr;
    GameObject* forestSky = nullptr;
    GameObject* skyDome = nullptr;
    GameObject* snowParticle = nullptr;
    Light* DirectionalLight = nullptr;
    Color ForestDirectionalLightColor;
    Color SnowDirectionalLightColor;
    Color DesertDirectionalLightColor;
    Color ForestFogColor;
    Color SnowFogColor;
    Color DesertFogColor;
    GameObject* SkyBoxMesh = nullptr;
    Material* SkyBoxMeshMaterial = nullptr;
    const Texture* MorningSkyTextureForest = nullptr;
    const Texture* MorningSkyTextureCity = nullptr;
    const Texture* MorningSkyTextureDesert = nullptr;
    // The evening and night skies of each stage, and how the sun and the fog change with them.
    const Texture* EveningSkyTextureForest = nullptr;
    const Texture* EveningSkyTextureCity = nullptr;
    const Texture* EveningSkyTextureDesert = nullptr;
    const Texture* NightSkyTextureForest = nullptr;
    const Texture* NightSkyTextureCity = nullptr;
    const Texture* NightSkyTextureDesert = nullptr;
    Color EveningTint{1.0f, 0.72f, 0.5f, 1.0f};
    Color NightTint{0.22f, 0.26f, 0.42f, 1.0f};

    void SetEnvironment(int environment);
    // Darkens the stage's look for the evening or the night; noon keeps the morning sky.
    void SetTimeOfDay(int environment, TimeOfDay time);

  protected:
    void awake() override;

  private:
    Routine followPlayerWithSky();
    void placeDome(const GameObject* anchor, std::string_view name);
    void setSky(const Texture* texture);
    void setSunAndFog(Color sun, Color fog);

    RoutineHandle skyTarget_;
};

}  // namespace nm
