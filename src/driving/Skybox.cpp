/*
 * Sets its local position in each late update to the target's local position plus Offset.
 */
#include "driving/Skybox.h"

#include "platform/GameObject.h"

namespace nm {

void Skybox::lateUpdate() {
    if (!Target) return;
    transform().localPosition = Target->transform().localPosition + Offset;
}

}  // namespace nm
