/*
 * Gives a layer its own draw distance only when that is positive and nearer than the far clip.
 */
#include "platform/Camera.h"

namespace nm {

float Camera::cullDistance(int layer) const {
    if (layer < 0 || layer >= kLayers) return farClipPlane;
    const float distance = layerCullDistances[static_cast<size_t>(layer)];
    return distance > 0.0f && distance < farClipPlane ? distance : farClipPlane;
}

}  // namespace nm
