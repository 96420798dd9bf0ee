#pragma once

namespace nm {

// The standard easing curves (Robert Penner's set).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress t. The ends are exact (0 below t = 0, 1 from t = 1 on)
// so a finished tween lands on its end value; between them Back and Elastic overshoot.
float easeValue(Ease ease, float t);

}  // namespace nm
