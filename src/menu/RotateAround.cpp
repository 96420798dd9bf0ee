/*
 * Each physics step counters the object's world angles on its first child, then advances its own.
 */
#include "menu/RotateAround.h"

#include "menu/WorldRotation.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace nm {

void RotateAround::fixedUpdate() {
    GameObject& self = gameObject();
    if (!self.children().empty()) {
        const Vec3 own = worldEuler(self);
        // At a world z of 30 the child gets -30, so the two sum to 0.
        self.children().front()->transform().localEulerAngles = {-own.x, -own.y, -own.z};
    }
    const auto dt = static_cast<float>(Time::fixedDeltaTime());
    Vec3& e = transform().localEulerAngles;
    e = {e.x + eular.x * dt, e.y + eular.y * dt, e.z + eular.z * dt};
}

}  // namespace nm
