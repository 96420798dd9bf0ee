#pragma once

#include <map>
#include <memory>

#include "platform/InstanceSlot.h"
#include "platform/Math.h"

namespace nm {

class Button;
class Engine;
class ScrollRect;
class Scrollbar;
class Slider;

// What a pointer does to the widgets, per pointer: a press on an ad goes to the ad overlay; a
// press on a button holds it down and clicks it when released over the same button; a press on
// a slider or scrollbar moves its value and drags it; a press inside a scroll rect drags its
// content. Widgets destroyed while held are let go of quietly.
class UiPointerRouter {
  public:
    explicit UiPointerRouter(Engine& engine) : engine_(engine) {}

    void down(int pointer, Vec2 position, Vec2 screen);
    void drag(int pointer, Vec2 position, Vec2 screen);
    void up(int pointer, Vec2 position, Vec2 screen);
    // Lets go without a click.
    void cancel(int pointer);

  private:
    struct Grab {
        InstanceSlot<Button> button{"pressed button"};
        InstanceSlot<Slider> slider{"dragged slider"};
        InstanceSlot<Scrollbar> scrollbar{"dragged scrollbar"};
        InstanceSlot<ScrollRect> scrollRect{"dragged scroll rect"};
        Vec2 start;
        Vec2 scrollStart;         // the scroll rect's normalized position at the press
        float handleGrip = 0.5f;  // where on the scrollbar's handle the press landed, 0..1
    };

    void moveSlider(Slider& slider, Vec2 position, Vec2 screen) const;
    void moveScrollbar(Grab& grab, Vec2 position, Vec2 screen) const;
    void moveScrollRect(Grab& grab, Vec2 position, Vec2 screen) const;

    Engine& engine_;
    std::map<int, std::unique_ptr<Grab>> grabs_;
};

}  // namespace nm
