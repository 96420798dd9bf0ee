#pragma once

namespace nm {

class Camera;
class ChaseCamera;
class Engine;
class EnvironmentManager;
class GameObject;
class GameplayModeHandler;
class Light;
class Material;
class RoadPool;
class TrafficSpawner;
class VehicleManager;

// The 3D side of the gameplay scene as its editor data would lay it out: the traffic packages,
// the player's car with a body per vehicle, the stage's sky and sun, and the camera rig.
struct GameplayWorld {
    GameplayModeHandler* hub = nullptr;
    RoadPool* road = nullptr;
    TrafficSpawner* traffic = nullptr;
    GameObject* player = nullptr;
    VehicleManager* garage = nullptr;
    EnvironmentManager* environment = nullptr;
    GameObject* cameraRig = nullptr;
    Camera* camera = nullptr;
    ChaseCamera* chase = nullptr;
    Material* sky = nullptr;
    Light* sun = nullptr;
    GameObject* snow = nullptr;

    static GameplayWorld build(Engine& engine);
};

}  // namespace nm
