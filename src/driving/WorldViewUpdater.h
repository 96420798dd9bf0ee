#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/WorldView.h"

namespace nm {

class Camera;
class ChaseCamera;
class Light;
class Material;

// Tells the renderer what the run looks like, after every frame's updates: the camera as the
// rig holds it, the road the pool keeps, the player's car and the traffic, and the stage's sky,
// sun, fog and snow. It reads the scene and changes nothing in it.
class WorldViewUpdater : public Component {
  public:
    // Render layer of the roadside scenery, for the cull distances.
    static constexpr int kSceneryLayer = 10;

    // The view to fill; the updater's own when not set.
    WorldView* view = nullptr;
    Camera* mainCamera = nullptr;
    // Eases the field of view (the nitro widens it); the camera's own when not set.
    ChaseCamera* chaseCamera = nullptr;
    // The rig the camera hangs from and orbits with.
    GameObject* cameraRig = nullptr;
    Material* skyMaterial = nullptr;
    Light* sun = nullptr;
    GameObject* snow = nullptr;
    // Shown while a boost runs.
    GameObject* speedLines = nullptr;
    // Traffic body colours, by the car's body index.
    std::vector<Color> trafficColors;

    const WorldView& current() const { return view ? *view : ownView_; }

  protected:
    void lateUpdate() override;

  private:
    void updateCamera(WorldView& out) const;
    void updateRoad(WorldView& out) const;
    void updateCars(WorldView& out) const;
    void updateEnvironment(WorldView& out) const;

    WorldView ownView_;
};

}  // namespace nm
