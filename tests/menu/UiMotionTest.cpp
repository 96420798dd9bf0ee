/*
 * Checks the small components that fade, slide, sway, turn, hide or lay out menu objects. Each
 * test builds its objects through build(), which also runs the first frame, then advances the
 * engine by frames() or by seconds with run() and reads the resulting state. Several tests hide
 * and show an object again, because these effects restart on activation. Positions that are
 * sampled once per frame are compared with a tolerance, since a frame need not land exactly on a
 * peak or an end.
 */
#include <gtest/gtest.h>

#include "menu/AssignMaterialToUIElements.h"
#include "menu/BoundRotation.h"
#include "menu/DisableMe.h"
#include "menu/FadeInUI.h"
#include "menu/LeftRightMove.h"
#include "menu/OnEnableKillThis.h"
#include "menu/RotateAround.h"
#include "menu/SetCanvasSize.h"
#include "menu/SlideDownUI.h"
#include "menu/SlideLeftUI.h"
#include "menu/SlideUpUI.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

class UiMotion : public test::EngineTest {
  protected:
    // Built as a scene file would be: fields set before the components wake.
    template <class Build>
    void build(Build&& fn) {
        engine.world().beginBuild();
        fn(engine.world());
        engine.world().endBuild();
        // Gives the components their first frame, so a test body begins with one frame of motion
        // already done.
        frames(1);
    }
};

TEST_F(UiMotion, AFadeInPanelFadesInFromClearEachTimeItIsShown) {
    Image* image = nullptr;
    GameObject* panel = nullptr;
    build([&](World& world) {
        panel = &world.createUI("Panel");
        image = &panel->addComponent<Image>();
        panel->addComponent<FadeInUI>().GetRectTransform();
    });
    // Longer than the whole fade, so alpha has reached exactly 1 and stopped there.
    run(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);

    panel->setActive(false);
    frames(1);
    // Alpha is already back at 0 while the panel is hidden, so the next showing cannot flash at
    // full strength.
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    panel->setActive(true);
    // Two frames are enough for the fade to have begun but not to get far; a value under 0.2 shows
    // that it restarted from clear.
    frames(2);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, 0.2f);
    run(0.6);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

// Each slide jumps to its side, then glides home over its time, again on every showing.
TEST_F(UiMotion, SlidesStartFromTheirSideAndEndHome) {
    GameObject* left = nullptr;
    GameObject* up = nullptr;
    GameObject* down = nullptr;
    build([&](World& world) {
        left = &world.createUI("Left");
        auto& l = left->addComponent<SlideLeftUI>();
        // The sign picks the side: negative x starts to the left, negative y below, and the
        // positive y of the downward slide above.
        l.initialValue = -600.0f;
        l.time = 1.0f;
        up = &world.createUI("Up");
        auto& u = up->addComponent<SlideUpUI>();
        u.initialValue = -400.0f;
        u.time = 1.0f;
        down = &world.createUI("Down");
        auto& d = down->addComponent<SlideDownUI>();
        d.initialValue = 400.0f;
        d.time = 1.0f;
    });
    // The second pass proves that a slide plays again after it has finished and been hidden.
    for (int showing = 0; showing < 2; ++showing) {
        for (GameObject* o : {left, up, down}) o->setActive(true);
        frames(2);
        // The limits are half of each starting offset, which leaves room for the few frames of
        // gliding already done.
        EXPECT_LT(left->rect().anchoredPosition.x, -300.0f);
        EXPECT_LT(up->rect().anchoredPosition.y, -200.0f);
        EXPECT_GT(down->rect().anchoredPosition.y, 200.0f);
        // A little more than the one-second slide, so all three must have arrived.
        run(1.1);
        for (GameObject* o : {left, up, down}) {
            EXPECT_NEAR(o->rect().anchoredPosition.x, 0.0f, 1e-3f) << o->name();
            EXPECT_NEAR(o->rect().anchoredPosition.y, 0.0f, 1e-3f) << o->name();
            // Without hiding it here, setActive(true) in the next pass would not be a new showing.
            o->setActive(false);
        }
        frames(1);
    }
}

TEST_F(UiMotion, OnlyTheRealTimeSelfHideWorksWhileTheGameIsPaused) {
    GameObject* toast = nullptr;
    GameObject* holder = nullptr;
    GameObject* panel = nullptr;
    build([&](World& world) {
        toast = &world.createUI("Toast");
        // Hidden before its component is added, so the countdown begins when the test shows it and
        // not during the build. The holder below is treated the same way.
        toast->setActive(false);
        toast->addComponent<OnEnableKillThis>();
        panel = &world.createUI("Panel");
        holder = &world.createUI("Holder");
        holder->setActive(false);
        auto& disable = holder->addComponent<DisableMe>();
        disable.panel = panel;
        disable.time = 2.0f;
    });
    // Stopped before either object is shown, so both waits begin in a paused game.
    Time::setTimeScale(0.0);
    toast->setActive(true);
    holder->setActive(true);
    // The two runs put the hide between 2.9 and 3.1 seconds, counted in real time because the time
    // scale is 0.
    run(2.9);
    EXPECT_TRUE(toast->activeSelf());
    run(0.2);
    EXPECT_FALSE(toast->activeSelf());
    // By now 8.1 real seconds have passed, far beyond the two-second wait of DisableMe.
    run(5.0);
    EXPECT_TRUE(panel->activeSelf()) << "game time stands, so DisableMe waits";

    Time::setTimeScale(1.0);
    // None of the paused time counted towards the wait, so it takes a full two seconds from here.
    run(2.1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UiMotion, DisableMeHidesItsPanelOncePerShowing) {
    GameObject* holder = nullptr;
    GameObject* panel = nullptr;
    build([&](World& world) {
        panel = &world.createUI("Panel");
        holder = &world.createUI("Holder");
        // The holder is active during the build, so this is the first showing and its wait begins
        // there.
        auto& disable = holder->addComponent<DisableMe>();
        disable.panel = panel;
        disable.time = 2.0f;
    });
    holder->setActive(false);
    holder->setActive(true);  // a second showing within the time
    run(2.1);
    EXPECT_FALSE(panel->activeSelf());
    // The holder stays on while the panel is shown again, so this catches a leftover wait that
    // would hide the panel a second time.
    panel->setActive(true);
    run(0.1);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(UiMotion, LeftRightMoveSwaysAroundItsStartingPlace) {
    GameObject* prop = nullptr;
    build([&](World& world) {
        prop = &world.create("Car");
        prop->transform().localPosition = {10.0f, 0.0f, 0.0f};
        auto& sway = prop->addComponent<LeftRightMove>();
        // The distance to each side: from x = 10 the prop should travel between 8.5 and 11.5.
        sway.delta = 1.5f;
        sway.xSpeed = 2.0f;
    });
    // Both start outside the range of the sway, so the first sample replaces them.
    float lowest = 100.0f;
    float highest = -100.0f;
    // Enough frames for the sway to reach both ends; sampling only a few would miss the extremes.
    for (int i = 0; i < 400; ++i) {
        frames(1);
        lowest = std::min(lowest, prop->transform().localPosition.x);
        highest = std::max(highest, prop->transform().localPosition.x);
        // Yspeed was left alone, so there must be no vertical movement.
        EXPECT_FLOAT_EQ(prop->transform().localPosition.y, 0.0f);
    }
    EXPECT_NEAR(lowest, 8.5f, 0.05f);
    EXPECT_NEAR(highest, 11.5f, 0.05f);
}

// A UI prop is placed by its rect, so the sway moves that and leaves the transform alone.
TEST_F(UiMotion, LeftRightMoveSwaysAUiPropByItsAnchoredPosition) {
    GameObject* prop = nullptr;
    build([&](World& world) {
        prop = &world.createUI("Car");
        prop->rect().anchoredPosition = {100.0f, 50.0f};
        auto& sway = prop->addComponent<LeftRightMove>();
        // One delta serves both axes: x runs from 90 to 110 and y from 40 to 60, each at its own
        // speed.
        sway.delta = 10.0f;
        sway.xSpeed = 2.0f;
        sway.Yspeed = 1.0f;
    });
    Vec2 lowest{1000.0f, 1000.0f};
    Vec2 highest{-1000.0f, -1000.0f};
    for (int i = 0; i < 400; ++i) {
        frames(1);
        const Vec2 at = prop->rect().anchoredPosition;
        lowest = {std::min(lowest.x, at.x), std::min(lowest.y, at.y)};
        highest = {std::max(highest.x, at.x), std::max(highest.y, at.y)};
        // Checked in every frame, so even a passing write to the transform is caught.
        EXPECT_FLOAT_EQ(prop->transform().localPosition.x, 0.0f);
    }
    EXPECT_NEAR(lowest.x, 90.0f, 0.1f);
    EXPECT_NEAR(highest.x, 110.0f, 0.1f);
    EXPECT_NEAR(lowest.y, 40.0f, 0.1f);
    EXPECT_NEAR(highest.y, 60.0f, 0.1f);
}

TEST_F(UiMotion, RotateAroundTurnsItsObjectAndKeepsTheFirstChildUpright) {
    GameObject* shine = nullptr;
    GameObject* label = nullptr;
    build([&](World& world) {
        shine = &world.createUI("Shine");
        label = &world.createUI("Label", shine);
        // Degrees per second, so one second should give about 90 around z.
        shine->addComponent<RotateAround>().eular = {0.0f, 0.0f, 90.0f};
    });
    run(1.0);
    const float turned = shine->transform().localEulerAngles.z;
    // One step of 0.02 s turns 1.8 degrees, so a tolerance of 3 allows for one step more or less
    // in the second.
    EXPECT_NEAR(turned, 90.0f, 3.0f);
    // The child is set before its parent's step, so it trails by one step.
    EXPECT_NEAR(turned + label->transform().localEulerAngles.z, 90.0f * 0.02f, 1e-3f);
}

TEST_F(UiMotion, BoundRotationLevelsZOnlyWhenAsked) {
    GameObject* level = nullptr;
    GameObject* free = nullptr;
    build([&](World& world) {
        GameObject& parent = world.createUI("Wheel");
        // Tilted on all three axes, so the checks can tell that only z is cancelled: the child
        // gets z = -45 and keeps x = 0.
        parent.transform().localEulerAngles = {10.0f, 20.0f, 45.0f};
        level = &world.createUI("Level", &parent);
        level->addComponent<BoundRotation>().z = true;
        free = &world.createUI("Free", &parent);
        free->transform().localEulerAngles = {0.0f, 0.0f, 5.0f};
        // No axis is asked for here, so the component must leave the child's own 5 degrees as they
        // are.
        free->addComponent<BoundRotation>();
    });
    EXPECT_FLOAT_EQ(level->transform().localEulerAngles.z, -45.0f);
    EXPECT_FLOAT_EQ(level->transform().localEulerAngles.x, 0.0f);
    EXPECT_FLOAT_EQ(free->transform().localEulerAngles.z, 5.0f);
}

TEST_F(UiMotion, LayoutFixersSizeTheCanvasAndRouteTouchesToButtons) {
    // The screen size is set before the build, so SetCanvasSize finds it when it wakes and can
    // copy it into the scaler.
    engine.device().facts().screenWidth = 1280;
    engine.device().facts().screenHeight = 720;
    CanvasScaler* scaler = nullptr;
    Text* label = nullptr;
    Image* decoration = nullptr;
    Image* buttonImage = nullptr;
    build([&](World& world) {
        GameObject& canvas = world.createUI("Canvas");
        scaler = &canvas.addComponent<CanvasScaler>();
        canvas.addComponent<SetCanvasSize>().CanvasScalar = scaler;
        label = &world.createUI("Label", &canvas).addComponent<Text>();
        decoration = &world.createUI("Glow", &canvas).addComponent<Image>();
        GameObject& play = world.createUI("Play", &canvas);
        buttonImage = &play.addComponent<Image>();
        // Turned off on purpose, so finding it on later proves that the button's image was
        // switched on by AssignMaterialToUIElements.
        buttonImage->raycastTarget = false;
        auto& button = play.addComponent<Button>();
        auto& assign = canvas.addComponent<AssignMaterialToUIElements>();
        assign.Texts = {label};
        assign.Images = {decoration};
        assign.Buttons = {&button};
        assign.UIDefaultMaterial = "UIDefault";
    });
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, 1280.0f);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 720.0f);
    EXPECT_EQ(label->material, "UIDefault");
    // Texts and plain images stop receiving touches, so one lying over a button cannot take the
    // touch meant for it.
    EXPECT_FALSE(label->raycastTarget);
    EXPECT_EQ(decoration->material, "UIDefault");
    EXPECT_FALSE(decoration->raycastTarget);
    EXPECT_TRUE(buttonImage->raycastTarget);
}

}  // namespace
}  // namespace nm
