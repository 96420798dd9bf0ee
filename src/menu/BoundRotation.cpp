/*
 * Cancels the parent's world angle: under a parent at 30, local z becomes -30.
 */
#include "menu/BoundRotation.h"

#include "menu/WorldRotation.h"
#include "platform/GameObject.h"

namespace nm {

void BoundRotation::update() {
    if (!z) return;
    const GameObject* parent = gameObject().parent();
    transform().localEulerAngles.z = parent ? -worldEuler(*parent).z : 0.0f;
}

}  // namespace nm
