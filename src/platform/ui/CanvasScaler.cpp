/*
 * Works out the pixels per UI unit, either as a fixed factor or from the screen's size relative to
 * the reference.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace nm {

float CanvasScaler::scaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    }
    const bool usable = screenWidth > 0.0f && screenHeight > 0.0f && referenceResolution.x > 0.0f &&
                        referenceResolution.y > 0.0f;
    if (!usable) return 1.0f;
    const float logWidth = std::log(screenWidth / referenceResolution.x);
    const float logHeight = std::log(screenHeight / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logs gives a weighted geometric mean: with width ratio 2, height ratio 1 and match
    // 0.5 the factor is about 1.41, not 1.5.
    return std::exp(lerp(logWidth, logHeight, match));
}

}  // namespace nm
