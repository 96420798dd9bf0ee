/*
 * Turns each call into a tween body, built from a getter and setter or from a callback, and hands
 * it to a TweenRunner that drives it from its next step. Calls that change an object use that
 * object's engine and pass it as the target, so its destruction kills the tween before the
 * captured references are used again. Calls without an object use the current engine and pass no
 * target. Start values are read through the getter when the body begins, not when the call is
 * made.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/ValueTween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm::tweens {
namespace {

// For the value tweens; shakes and delayed calls pass Linear themselves.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Runs a callback each time its loop ends.
class CallTween : public TweenBody {
  public:
    explicit CallTween(std::function<void()> callback) : callback_(std::move(callback)) {}
    void render(double progress) override {
        // The end can be rendered more than once, so `called_` limits the callback to one run
        // until `restart`.
        if (progress < 1.0 || called_) return;
        // Set before the call, so a render reached from inside the callback can't run it a second
        // time.
        called_ = true;
        // The local copy stays alive for the whole call, even if the callback causes this body to
        // be destroyed. An empty function is skipped, as calling one would throw.
        auto callback = callback_;
        if (callback) callback();
    }
    void restart() override { called_ = false; }

  private:
    std::function<void()> callback_;
    bool called_ = false;
};

TweenRunner& runnerOf(const GameObject& object) {
    return object.engine().tweens();
}

// Callers name T explicitly, because it can't be deduced from a lambda through std::function.
template <class T>
Tween valueOn(GameObject& target, std::function<T()> get, std::function<void(const T&)> set, T to,
              double duration) {
    auto body = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), to);
    return runnerOf(target).add(std::move(body), duration, kDefaultEase, &target);
}

Tween shake(GameObject& target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
            double duration, Vec3 strength, const ShakeOptions& options, bool planar) {
    TweenRunner& runner = runnerOf(target);
    // A given seed is used even when it is 0, and the runner's generator advances only when none
    // is given.
    const uint32_t seed = options.seed ? *options.seed : runner.nextSeed();
    auto body = std::make_unique<ShakeTween>(std::move(get), std::move(set), duration, strength,
                                             options, seed, planar);
    return runner.add(std::move(body), duration, Ease::Linear, &target);
}

}  // namespace

// Reads and writes the alpha alone, so the other channels can be changed by other code while the
// fade runs.
Tween fade(Image& image, float alpha, double duration) {
    return valueOn<float>(
        image.gameObject(), [&image] { return image.color.a; },
        [&image](const float& a) { image.color.a = a; }, alpha, duration);
}

Tween fade(Text& text, float alpha, double duration) {
    return valueOn<float>(
        text.gameObject(), [&text] { return text.color.a; },
        [&text](const float& a) { text.color.a = a; }, alpha, duration);
}

// Each step goes through `setFillAmount`, which clamps: from 0.5 to 1.5 the image is already full
// at an eased progress of 0.5 and stays so.
Tween fillAmount(Image& image, float amount, double duration) {
    return valueOn<float>(
        image.gameObject(), [&image] { return image.fillAmount(); },
        [&image](const float& f) { image.setFillAmount(f); }, amount, duration);
}

// The rect is looked up on every read and write instead of being captured once, so no reference to
// it is kept between frames.
Tween anchorPos(GameObject& object, Vec2 to, double duration) {
    return valueOn<Vec2>(
        object, [&object] { return object.rect().anchoredPosition; },
        [&object](const Vec2& p) { object.rect().anchoredPosition = p; }, to, duration);
}

Tween moveLocal(GameObject& object, Vec3 to, double duration) {
    return valueOn<Vec3>(
        object, [&object] { return object.transform().localPosition; },
        [&object](const Vec3& p) { object.transform().localPosition = p; }, to, duration);
}

// There is no shortest-way turn: from 350 to 10 the midpoint is 180, so the object turns back
// through almost a full circle. Pass 370 to go on forwards by 20.
Tween rotateLocal(GameObject& object, Vec3 euler, double duration) {
    return valueOn<Vec3>(
        object, [&object] { return object.transform().localEulerAngles; },
        [&object](const Vec3& e) { object.transform().localEulerAngles = e; }, euler, duration);
}

Tween scale(GameObject& object, Vec3 to, double duration) {
    return valueOn<Vec3>(
        object, [&object] { return object.transform().localScale; },
        [&object](const Vec3& s) { object.transform().localScale = s; }, to, duration);
}

// The shake works on Vec3, so the 2D position goes in with z 0 and z is dropped on the way back;
// the last argument marks the shake as planar.
Tween shakeAnchorPos(GameObject& object, double duration, Vec2 strength,
                     const ShakeOptions& options) {
    return shake(
        object,
        [&object] {
            const Vec2 p = object.rect().anchoredPosition;
            return Vec3{p.x, p.y, 0.0f};
        },
        [&object](const Vec3& p) {
            object.rect().anchoredPosition = {p.x, p.y};
        },
        duration, {strength.x, strength.y, 0.0f}, options, true);
}

// Not planar, so `strength` counts on z as well.
Tween shakePosition(GameObject& object, double duration, Vec3 strength,
                    const ShakeOptions& options) {
    return shake(
        object, [&object] { return object.transform().localPosition; },
        [&object](const Vec3& p) { object.transform().localPosition = p; }, duration, strength,
        options, false);
}

// The offsets are added to Euler angles, so `strength` is in the same units as those angles.
Tween shakeRotation(GameObject& object, double duration, Vec3 strength,
                    const ShakeOptions& options) {
    return shake(
        object, [&object] { return object.transform().localEulerAngles; },
        [&object](const Vec3& e) { object.transform().localEulerAngles = e; }, duration, strength,
        options, false);
}

Tween value(float from, float to, double duration, std::function<void(float)> setter) {
    // An empty setter would throw at the first render, in the middle of a runner step; the caller
    // gets an empty handle instead.
    if (!setter) {
        Debug::warning("Float tween without a setter not started");
        return {};
    }
    // The getter returns the captured `from`, so unlike in `to` the start is fixed at the call.
    auto body = std::make_unique<ValueTween<float>>(
        [from] { return from; }, [setter = std::move(setter)](const float& v) { setter(v); }, to);
    // With no target, `killUnlinked` ends this tween unless it is linked to an object later.
    return Engine::current().tweens().add(std::move(body), duration, kDefaultEase, nullptr);
}

Tween to(std::function<float()> getter, std::function<void(float)> setter, float end,
         double duration) {
    // Both are needed: the getter is called once when the tween begins, the setter at each render.
    if (!getter || !setter) {
        Debug::warning("Float tween without a getter or setter not started");
        return {};
    }
    auto body = std::make_unique<ValueTween<float>>(
        std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, end);
    return Engine::current().tweens().add(std::move(body), duration, kDefaultEase, nullptr);
}

// The wait is the tween's duration, not its delay, and the callback runs when progress reaches 1.
// A negative or non-finite wait becomes 0, so the callback runs at the first update and not inside
// this call.
Tween delayedCall(double seconds, std::function<void()> callback) {
    return Engine::current().tweens().add(std::make_unique<CallTween>(std::move(callback)), seconds,
                                          Ease::Linear, nullptr);
}

Sequence sequence() {
    // The runner and the returned handle are given the same core, so parts added through the
    // handle are seen by the runner's next step.
    return Sequence(Engine::current().tweens().addSequence());
}

}  // namespace nm::tweens
