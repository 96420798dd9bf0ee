/*
 * Walks from the object up through its parents to the root, adding local angles per axis without
 * wrapping at 360.
 */
#include "menu/WorldRotation.h"

#include "platform/GameObject.h"

namespace nm {

Vec3 worldEuler(const GameObject& object) {
    Vec3 sum;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Vec3& e = o->transform().localEulerAngles;
        sum = {sum.x + e.x, sum.y + e.y, sum.z + e.z};
    }
    return sum;
}

}  // namespace nm
