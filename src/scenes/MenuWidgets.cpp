/*
 * Provides the building blocks that the menu's panel builders share: pages, dialogs, sliding
 * layers, buttons, plates and labels. Each helper creates an object through the scene's UiBuilder,
 * places it by anchor, position and size, and returns a reference so that the caller can adjust it
 * further. Larger pieces are made from smaller ones, as a dialog is a dimmed panel with a plate
 * and a label. Names are moved into the new object, so child names are built from panel.name() and
 * not from the emptied parameter.
 */
#include "scenes/MenuWidgets.h"

#include "menu/FadeInUI.h"
#include "menu/MainManager.h"
#include "menu/SlideDownUI.h"
#include "menu/SlideLeftUI.h"
#include "menu/SlideUpUI.h"
#include "platform/GameObject.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPanels.h"
#include "scenes/UiBuilder.h"

namespace nm::menuwidgets {
namespace {

// Room left at the top of the screen for the top bar.
constexpr float kTopBarHeight = 120.0f;
constexpr float kDialogRise = 160.0f;
constexpr float kSlideSeconds = 0.4f;

// A template because the slide components are separate types that are set up through the same two
// fields.
template <class Slide>
void addSlide(GameObject& layer, float from) {
    auto& slide = layer.addComponent<Slide>();
    slide.initialValue = from;
    slide.time = kSlideSeconds;
}

}  // namespace

GameObject& page(MenuScene& menu, std::string name, std::string title) {
    GameObject& panel = menu.ui.panel(menu.canvas, std::move(name), false, UiBuilder::kBackdrop);
    // Each time a page opens, its backdrop fades in over the menu.
    panel.addComponent<FadeInUI>().GetRectTransform();
    RectTransform& r = panel.rect();
    // Takes the bar's height off the page and moves its centre down by half of that, so only the
    // top edge drops. On a 1080 tall canvas the page is 960 tall and runs from 420 above the
    // middle to 540 below it.
    r.sizeDelta = {0.0f, -kTopBarHeight};
    r.anchoredPosition = {0.0f, -kTopBarHeight / 2.0f};
    label(menu, panel, panel.name() + "Title", std::move(title), 60, {0.5f, 1.0f}, {0.0f, -50.0f},
          {1000.0f, 80.0f})
        .bold = true;
    return panel;
}

GameObject& dialog(MenuScene& menu, std::string name, std::string title, Vec2 size) {
    GameObject& panel = menu.ui.panel(menu.canvas, std::move(name), false, UiBuilder::kDim);
    Image& card = plate(menu, panel, panel.name() + "Card", {0.5f, 0.5f}, {}, size, kPanel);
    // Each showing, the card rises into place.
    auto& rise = card.gameObject().addComponent<SlideUpUI>();
    // Negative means it starts below its resting place. The slide is on the card alone, so the
    // dimmed backdrop stays still.
    rise.initialValue = -kDialogRise;
    rise.time = 0.3f;
    label(menu, card.gameObject(), panel.name() + "Title", std::move(title), 52, {0.5f, 1.0f},
          {0.0f, -60.0f}, {size.x - 60.0f, 70.0f})
        .bold = true;
    return panel;
}

void slideInOnShow(GameObject& object, Vec2 from) {
    // A sideways offset wins and any y is then ignored. The top bar passes (0, 120), which ends in
    // the last branch and drops in from above; (0, 0) goes there too, with no distance to travel.
    if (from.x != 0.0f) {
        addSlide<SlideLeftUI>(object, from.x);
    } else if (from.y < 0.0f) {
        addSlide<SlideUpUI>(object, from.y);
    } else {
        addSlide<SlideDownUI>(object, from.y);
    }
}

GameObject& slidingLayer(MenuScene& menu, GameObject& parent, std::string name, Vec2 from) {
    GameObject& layer = menu.ui.panel(parent, std::move(name));
    slideInOnShow(layer, from);
    return layer;
}

Button& button(MenuScene& menu, GameObject& parent, std::string name, std::string caption,
               std::function<void()> onClick, Vec2 anchor, Vec2 size, Color color) {
    MainManager& main = menu.main;
    // The sound is attached when the button is created and `onClick` is added after it, which
    // gives the order of the two. An empty `onClick` is skipped and leaves a button that only
    // clicks.
    Button& b = menu.ui.button(parent, std::move(name), std::move(caption),
                               [&main] { main.ClickSoundOn(); });
    if (onClick) b.addOnClick(std::move(onClick));
    UiBuilder::place(b.gameObject(), anchor, {}, size);
    UiBuilder::paintButton(b, color);
    return b;
}

Button& backButton(MenuScene& menu, GameObject& page, std::string name,
                   std::function<void()> onClick) {
    Button& back = button(menu, page, std::move(name), "< Back", std::move(onClick), {0.0f, 1.0f},
                          {220.0f, 90.0f}, kCard);
    // Replaces the zero offset set by button(). The -50 matches the page title's, so both share
    // one row.
    back.gameObject().rect().anchoredPosition = {150.0f, -50.0f};
    back.gameObject().addComponent<BackKey>();
    return back;
}

Image& plate(MenuScene& menu, GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
             Vec2 size, Color color) {
    GameObject& object = menu.ui.panel(parent, std::move(name));
    UiBuilder::place(object, anchor, position, size);
    Image& image = object.addComponent<Image>();
    image.color = color;
    // A default that callers may replace, as the round badges do with "Circle".
    image.sprite = "Rounded";
    return image;
}

Text& label(MenuScene& menu, GameObject& parent, std::string name, std::string text, int fontSize,
            Vec2 anchor, Vec2 position, Vec2 size) {
    Text& t = menu.ui.label(parent, std::move(name), std::move(text), fontSize);
    UiBuilder::place(t.gameObject(), anchor, position, size);
    return t;
}

}  // namespace nm::menuwidgets
