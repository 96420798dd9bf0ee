#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"

namespace nm {

// A pressable widget. Listeners run in the order they were added; a non-interactable button
// ignores presses.
class Button : public Component {
  public:
    using Listener = std::function<void()>;

    bool interactable = true;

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

  private:
    static void fire(const std::vector<Listener>& listeners);

    std::vector<Listener> onClick_;
    std::vector<Listener> onPointerDown_;
    std::vector<Listener> onPointerUp_;
    bool pressed_ = false;
};

}  // namespace nm
