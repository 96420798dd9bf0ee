/*
 * Drives finger presses, moves and releases through the engine's TouchInput and checks what the
 * widgets under them do. The shared fixture builds one canvas of widgets, and their callbacks
 * append to a journal, so a test can compare both which events came and in what order. Ad cards
 * and banners are put above that canvas to see which touches they take. The layout of the ads and
 * the back key, which presses a button without a finger, are checked at the end.
 */
#include <gtest/gtest.h>

#include "platform/TouchInput.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

// An 800 x 600 screen with a canvas of: a 200 x 100 button at the centre (y down: 300..400 by
// 250..350), a slider along the top (0..400 by 0..20) and a scrollbar down the right edge.
struct TouchInputTest : test::EngineTest {
    GameObject& widget(const char* name, GameObject& parent, Vec2 anchor, Vec2 size) {
        GameObject& object = engine.world().createUI(name, &parent);
        // With both anchors and the pivot at the same fraction, the widget sits flush with that
        // point of its parent: {0, 1} puts its top-left corner in the parent's top-left corner.
        object.rect().anchorMin = object.rect().anchorMax = object.rect().pivot = anchor;
        object.rect().sizeDelta = size;
        return object;
    }

    void SetUp() override {
        engine.device().facts().screenWidth = 800;
        engine.device().facts().screenHeight = 600;
        canvas = &engine.world().createUI("Canvas");
        canvas->rect().anchorMin = {0, 0};
        canvas->rect().anchorMax = {1, 1};
        canvas->rect().sizeDelta = {0, 0};
        GameObject& play = widget("Btn_Play", *canvas, {0.5f, 0.5f}, {200, 100});
        play.addComponent<Image>();
        button = &play.addComponent<Button>();
        button->addOnClick([this] { journal.push_back("click"); });
        button->addOnPointerUp([this] { journal.push_back("up"); });
        slider = &widget("Volume", *canvas, {0, 1}, {400, 20}).addComponent<Slider>();
        bar = &widget("Scroll", *canvas, {1, 0}, {20, 600}).addComponent<Scrollbar>();
        // A quarter of the 600 px track gives a 150 px handle and leaves 450 px for it to travel.
        bar->setSize(0.25f);
    }

    TouchInput& touches() { return engine.touches(); }

    GameObject* canvas = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(TouchInputTest, ATapClicksOnlyWhenItEndsOnTheButtonItStartedOn) {
    touches().press(0, {400, 300});
    EXPECT_TRUE(button->pressed());
    touches().release(0, {410, 310});
    // The pointer-up callback runs before the click, and the finger may drift as long as it lifts
    // over the same button.
    EXPECT_EQ(journal, (std::vector<std::string>{"up", "click"}));

    journal.clear();
    touches().press(0, {400, 300});
    touches().move(0, {100, 500});
    touches().release(0, {100, 500});
    // The button still hears that the finger went up, so whatever it showed while pressed can be
    // undone without a click.
    EXPECT_EQ(journal, (std::vector<std::string>{"up"})) << "dragged off: no click";

    journal.clear();
    touches().press(0, {400, 300});
    touches().cancelAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"up"})) << "cancelled: no click";
    EXPECT_FALSE(button->pressed());

    journal.clear();
    button->interactable = false;
    touches().press(0, {400, 300});
    touches().release(0, {400, 300});
    // A button that is not interactable reports neither the click nor the pointer-up.
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchInputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    touches().beginFrame();
    touches().press(3, {400, 300});
    touches().press(4, {50, 500});
    ASSERT_EQ(touches().touchCount(), 2);
    EXPECT_EQ(touches().touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(touches().touches()[0].overUi);
    EXPECT_FALSE(touches().touches()[1].overUi);

    // A new frame turns Began into Stationary for a finger that did not move. Without this call
    // the touch would keep the phase of its first frame.
    touches().beginFrame();
    EXPECT_EQ(touches().touches()[0].phase, TouchPhase::Stationary);
    touches().move(4, {60, 490});
    EXPECT_EQ(touches().touches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches().touches()[1].deltaPosition, (Vec2{10, -10}));
    touches().release(3, {400, 300});
    // The ended touch stays in the list for the rest of this frame, so game code can still see it.
    // The next beginFrame drops it, and finger 4 then moves up to index 0.
    EXPECT_EQ(touches().touches()[0].phase, TouchPhase::Ended);

    touches().beginFrame();
    ASSERT_EQ(touches().touchCount(), 1);
    EXPECT_EQ(touches().touches()[0].fingerId, 4);
    // The movement belongs to the frame in which it happened, so the delta starts again from zero.
    EXPECT_EQ(touches().touches()[0].deltaPosition, (Vec2{0, 0}));
}

TEST_F(TouchInputTest, SlidersAndScrollbarsFollowTheFinger) {
    touches().press(0, {100, 10});
    // The slider spans x 0 to 400, so x 100 is a quarter of the way. Positions beyond its end are
    // clamped to 1.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    touches().move(0, {300, 10});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    touches().move(0, {900, 300});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "held while the finger leaves it";
    touches().release(0, {900, 300});

    // The handle is 150 px of the 600 px track; value 0 is at the bottom.
    touches().press(1, {790, 525});
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "a press on the handle keeps it";
    touches().move(1, {790, 75});
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    touches().release(1, {790, 75});
    touches().press(1, {790, 300});
    // The handle is at the top, y 0 to 150, so this press misses it. Centred on 300 it has moved
    // (525 - 300) / 450 = 0.5 of its travel from the bottom.
    EXPECT_FLOAT_EQ(bar->value(), 0.5f) << "a press on the track centres the handle there";
}

TEST_F(TouchInputTest, AButtonDestroyedWhileHeldIsLetGo) {
    // The handler destroys the button that is being pressed, so the touch must not keep hold of
    // it. The frame that runs before the release lets the removal take effect, and neither "up"
    // nor "click" may follow.
    button->addOnPointerDown([this] { engine.world().destroy(button->gameObject()); });
    touches().press(0, {400, 300});
    frames(1);
    touches().release(0, {400, 300});
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchInputTest, AnAdOnScreenTakesTheTouchesItCovers) {
    AdOverlay& ads = engine.adOverlay();
    AdCard card;
    card.closableAt = 4.0;
    card.onClose = [this] { journal.push_back("ad closed"); };
    card.onClick = [this] { journal.push_back("ad clicked"); };
    ads.showCard(card);
    touches().press(0, {400, 300});
    EXPECT_FALSE(button->pressed()) << "the card covers the button";
    EXPECT_TRUE(touches().touches()[0].overUi);
    // Uses the same screen size and density as the running overlay, so the presses land 2 px
    // inside the control's top-left corner.
    const UiRect close = AdOverlayLayout({800, 600}, 160.0f).closeControl();
    touches().press(1, {close.x + 2, close.y + 2});
    EXPECT_TRUE(ads.card()) << "not closable yet";
    run(5.0);
    touches().press(1, {close.x + 2, close.y + 2});
    EXPECT_FALSE(ads.card());
    // Two presses came before the one that closed the card, yet a single ad click is reported:
    // trying to close too early does not count as another.
    EXPECT_EQ(journal, (std::vector<std::string>{"ad clicked", "ad closed"}));

    journal.clear();
    ads.showBanner(AdBannerSlot::SmallTopRight,
                   {"Play more", [this] { journal.push_back("banner"); }});
    touches().press(2, {790, 10});
    touches().press(3, {400, 300});
    EXPECT_EQ(journal, (std::vector<std::string>{"banner"}));
    EXPECT_TRUE(button->pressed()) << "a banner leaves the rest of the screen alone";
}

TEST(AdOverlayLayout, BannersSitInTheirCornersInDensityUnits) {
    const AdOverlayLayout phone({1280, 720}, 160.0f);
    EXPECT_EQ(phone.banner(AdBannerSlot::SmallTopRight), (UiRect{960, 0, 320, 50}));
    EXPECT_EQ(phone.banner(AdBannerSlot::MrecBottomRight), (UiRect{980, 470, 300, 250}));
    // 320 is twice the 160 at which a unit equals a pixel, so sizes and margins double. The close
    // control is 48 units square with a margin of 16, hence 96 and 32 px here.
    const AdOverlayLayout dense({2560, 1440}, 320.0f);
    EXPECT_EQ(dense.banner(AdBannerSlot::SmallTopRight), (UiRect{1920, 0, 640, 100}));
    EXPECT_EQ(dense.closeControl(), (UiRect{2560 - 32 - 96, 32, 96, 96}));
}

// Inherits the touch fixture's canvas and its play button, which starts without a BackKey.
struct BackKeyTest : TouchInputTest {};

TEST_F(BackKeyTest, PressesTheTopMostMarkedButton) {
    // No button is marked yet, so the key is not consumed and the caller gets false.
    EXPECT_FALSE(BackKey::press(engine.world()));
    button->gameObject().addComponent<BackKey>();
    GameObject& popup = engine.world().createUI("Popup");
    popup.addComponent<Canvas>().sortingOrder = 1;
    GameObject& close = widget("Btn_Close", popup, {1, 1}, {50, 50});
    close.addComponent<Button>().addOnClick([this] { journal.push_back("close"); });
    close.addComponent<BackKey>();

    EXPECT_TRUE(BackKey::press(engine.world()));
    // Hiding the popup takes its marked button out of the choice, and the next press falls through
    // to the play button.
    popup.setActive(false);
    EXPECT_TRUE(BackKey::press(engine.world()));
    button->interactable = false;
    EXPECT_FALSE(BackKey::press(engine.world()));
    // There is no "up" before "click": the back key fires the click callbacks without going
    // through a pointer press.
    EXPECT_EQ(journal, (std::vector<std::string>{"close", "click"}));
}

}  // namespace
}  // namespace nm
