#pragma once

#include <functional>

#include "platform/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/ShakeTween.h"
#include "platform/tween/Tween.h"

namespace nm {

class GameObject;
class Image;
class Text;

// The tweens game code starts. Each starts at once (it first moves at the next tween phase),
// reads its start value when it first moves, eases with OutQuad unless told otherwise, runs
// in game time unless set to real time, and dies with the object it changes. Tweens with a
// target run on the target's engine; the others on the current engine.
// The ones without a target (value, to, delayedCall, callbacks in a sequence) know nothing of
// what their callbacks touch, so a scene load kills them; link one (Tween::setLink) to an object
// that survives loads to keep it across them.
namespace tweens {

// Colour alpha of an image or a label.
Tween fade(Image& image, float alpha, double duration);
Tween fade(Text& text, float alpha, double duration);
Tween fillAmount(Image& image, float amount, double duration);
// The RectTransform's anchored position (the object gets a rect if it has none).
Tween anchorPos(GameObject& object, Vec2 to, double duration);
// Local transform. Euler angles are interpolated as plain numbers: 0 to 720 turns twice.
Tween moveLocal(GameObject& object, Vec3 to, double duration);
Tween rotateLocal(GameObject& object, Vec3 euler, double duration);
Tween scale(GameObject& object, Vec3 to, double duration);

// Shakes around the value at the start and returns to it at the end (linear timing).
Tween shakeAnchorPos(GameObject& object, double duration, Vec2 strength,
                     const ShakeOptions& options = {});
Tween shakePosition(GameObject& object, double duration, Vec3 strength,
                    const ShakeOptions& options = {});
Tween shakeRotation(GameObject& object, double duration, Vec3 strength,
                    const ShakeOptions& options = {});

// A float from `from` to `to`, handed to `setter` every update.
Tween value(float from, float to, double duration, std::function<void(float)> setter);
// A float read from `getter` at the start, moved to `end`.
Tween to(std::function<float()> getter, std::function<void(float)> setter, float end,
         double duration);

// Runs `callback` after `seconds` (linear, game time by default); kill() cancels it.
Tween delayedCall(double seconds, std::function<void()> callback);

Sequence sequence();

}  // namespace tweens
}  // namespace nm
