#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

class Image;

// A pressable widget. Listeners run in the order they were added; a non-interactable button
// ignores presses.
class Button : public Component {
  public:
    using Listener = std::function<void()>;

    bool interactable = true;
    // The image tinted with the button's state; see graphic().
    Image* targetGraphic = nullptr;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void addOnClick(Listener listener) { onClick_.push_back(std::move(listener)); }
    void addOnPointerDown(Listener listener) { onPointerDown_.push_back(std::move(listener)); }
    void addOnPointerUp(Listener listener) { onPointerUp_.push_back(std::move(listener)); }
    void removeAllListeners();

    // What a touch does; false when the button cannot be pressed now.
    bool click();
    bool pointerDown();
    bool pointerUp();
    bool pressed() const { return pressed_; }
    bool canBePressed() const { return interactable && isActiveAndEnabled(); }
    // The colour multiplied into graphic() for the current state.
    Color tint() const;
    // targetGraphic, or the image on the button's own object when it is unset.
    Image* graphic() const;

  private:
    static void fire(const std::vector<Listener>& listeners);

    std::vector<Listener> onClick_;
    std::vector<Listener> onPointerDown_;
    std::vector<Listener> onPointerUp_;
    bool pressed_ = false;
};

}  // namespace nm
