/*
 * Creates canvases, panels, labels and buttons in one world and picks readable caption colours for
 * repainted buttons. Canvases, panels and labels start out filling their parent, while buttons
 * start at a fixed size; place() then pins a widget to a point where needed. A button's caption is
 * an ordinary label filling the plate, which is why repainting looks for text among the button's
 * children.
 */
#include "scenes/UiBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nm {
namespace {

void fill(GameObject& object) {
    auto& r = object.rect();
    // Anchors on opposite corners with no size difference make the rect follow its parent's size.
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.sizeDelta = {0.0f, 0.0f};
    r.anchoredPosition = {0.0f, 0.0f};
}

}  // namespace

GameObject& UiBuilder::canvas(std::string name) {
    GameObject& root = world_.createUI(std::move(name));
    fill(root);
    auto& scaler = root.addComponent<CanvasScaler>();
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;
    return root;
}

GameObject& UiBuilder::panel(GameObject& parent, std::string name, bool visible, Color background) {
    GameObject& object = world_.createUI(std::move(name), &parent);
    fill(object);
    // The default background adds no Image, so code that fetches one from a panel must have passed
    // a colour with some alpha.
    if (background.a > 0.0f) object.addComponent<Image>().color = background;
    object.setActive(visible);
    return object;
}

Text& UiBuilder::label(GameObject& parent, std::string name, std::string text, int fontSize) {
    GameObject& object = world_.createUI(std::move(name), &parent);
    fill(object);
    auto& label = object.addComponent<Text>();
    label.setText(std::move(text));
    label.fontSize = fontSize;
    label.color = kInk;
    // A caption covers its whole button, so it must let touches through to the plate.
    label.raycastTarget = false;
    return label;
}

Button& UiBuilder::button(GameObject& parent, std::string name, std::string caption,
                          std::function<void()> onClick) {
    // `name` is copied here, not moved, because the caption's name is built from it below.
    GameObject& object = world_.createUI(name, &parent);
    object.rect().sizeDelta = {320.0f, 96.0f};
    auto& plate = object.addComponent<Image>();
    plate.color = kAccent;
    plate.sprite = "Rounded";
    auto& button = object.addComponent<Button>();
    if (onClick) button.addOnClick(std::move(onClick));
    Text& text = label(object, name + "Label", std::move(caption), 40);
    text.bold = true;
    text.color = kButtonInk;
    return button;
}

namespace {

// Relative luminance of an opaque colour, as contrast ratios are reckoned.
double luminance(Color c) {
    // Undoes the sRGB curve before weighting: a channel of 0.5 is only about 0.214 in linear
    // light.
    const auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// Contrast ratio of two relative luminances.
double contrast(double la, double lb) {
    // The larger value goes on top, so argument order does not matter and the ratio is at least 1;
    // white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ink that stands out more on `plate`; the inks' luminances are reckoned once.
Color inkOn(Color plate) {
    static const double light = luminance(UiBuilder::kInk);
    static const double dark = luminance(UiBuilder::kButtonInk);
    const double on = luminance(plate);
    // On kAccent, white scores about 2 and the dark ink about 9, so the dark ink wins; a tie goes
    // to white.
    return contrast(light, on) >= contrast(dark, on) ? UiBuilder::kInk : UiBuilder::kButtonInk;
}

}  // namespace

void UiBuilder::paintButton(Button& button, Color plate) {
    if (Image* image = button.graphic()) image->color = plate;
    const Color ink = inkOn(plate);
    // Only direct children are recoloured; text nested deeper keeps its colour.
    for (const auto& child : button.gameObject().children()) {
        if (Text* caption = child->getComponent<Text>()) caption->color = ink;
    }
}

void UiBuilder::place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& r = object.rect();
    // Equal anchors pin the rect to one point, so `size` becomes its actual size and replaces any
    // earlier filling of the parent.
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
}

}  // namespace nm
