/*
 * Picks a layer's draw range, capped by the far clip.
 */
#include "platform/WorldView.h"

namespace nm {

float WorldCamera::cullDistance(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layerCullDistances.size())) return farClip;
    const float distance = layerCullDistances[static_cast<size_t>(layer)];
    // With a far clip of 300, 120 stays 120, while 0 and 400 give 300.
    return distance > 0.0f && distance < farClip ? distance : farClip;
}

}  // namespace nm
