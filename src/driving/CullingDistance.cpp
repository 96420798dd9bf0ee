/*
 * Hands its distances to the main camera once, at start, so mainCamera must be set by then for
 * them to apply.
 */
#include "driving/CullingDistance.h"

#include "platform/Debug.h"

namespace nm {

InstanceSlot<CullingDistance> CullingDistance::instance{"CullingDistance.instance"};

void CullingDistance::awake() {
    instance.set(this);
}

void CullingDistance::start() {
    if (!mainCamera) {
        Debug::log("mainCamera is NULL");
        return;
    }
    mainCamera->layerCullDistances = distances;
}

}  // namespace nm
