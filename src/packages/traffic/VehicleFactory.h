#pragma once

#include <string>

#include "platform/Math.h"

namespace nm {

class GameObject;
class World;

// Builds the car objects the traffic package runs: their bodies, colliders and controllers.
// What they look like is the scene content's business (children added afterwards).
class VehicleFactory {
  public:
    // Width, height and length of a car, m.
    static constexpr Vec3 kCarSize{1.9f, 1.4f, 4.4f};

    // The player's car: Rigidbody, BoxCollider, VehicleController and PlayerVehicleHandler,
    // tagged "Player". Made hidden; the gameplay mode handler shows it at its spawn point.
    static GameObject& createPlayer(World& world, std::string name = "PlayerVehicle",
                                    GameObject* parent = nullptr);
    // A pooled traffic car on the traffic layer, tagged "Traffic", hidden until placed.
    static GameObject& createTraffic(World& world, std::string name, GameObject* parent = nullptr);
};

}  // namespace nm
