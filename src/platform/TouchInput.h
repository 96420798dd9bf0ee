#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/ui/UiPointerRouter.h"

namespace nm {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin top-left
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // A UI element that takes pointer hits lies under the touch (or an ad does).
    bool overUi = false;
};

// The fingers on the screen, as the window (a mouse is finger 0) or a phone reports them. Each
// press also goes to the widgets and the ad overlay; game code reads the touches of the frame.
class TouchInput {
  public:
    explicit TouchInput(Engine& engine) : engine_(engine), router_(engine) {}

    // Before a frame's events: touches that ended are forgotten, the rest stand still.
    void beginFrame();

    void press(int fingerId, Vec2 position);
    void move(int fingerId, Vec2 position);
    void release(int fingerId, Vec2 position);
    // Every finger lifts without a click (the window lost focus).
    void cancelAll();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }
    // True when something on the UI takes pointer hits at `position`.
    bool overUi(Vec2 position) const;

    static TouchInput& current();

  private:
    Touch* find(int fingerId);
    Vec2 screenSize() const;

    Engine& engine_;
    UiPointerRouter router_;
    std::vector<Touch> touches_;
};

}  // namespace nm
