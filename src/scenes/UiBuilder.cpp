#include "scenes/UiBuilder.h"

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiPalette.h"

namespace nm {
namespace {

void fill(GameObject& object) {
    auto& r = object.rect();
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

Image& UiBuilder::backdrop(GameObject& object, Color color, std::string sprite) {
    auto& image = object.addComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return image;
}

GameObject& UiBuilder::panel(GameObject& parent, std::string name, bool visible) {
    GameObject& object = world_.createUI(std::move(name), &parent);
    fill(object);
    object.setActive(visible);
    return object;
}

Text& UiBuilder::label(GameObject& parent, std::string name, std::string text, int fontSize) {
    GameObject& object = world_.createUI(std::move(name), &parent);
    auto& r = object.rect();
    r.anchorMin = {0.0f, 0.5f};
    r.anchorMax = {1.0f, 0.5f};
    r.sizeDelta = {0.0f, fontSize * 1.4f};
    auto& label = object.addComponent<Text>();
    label.setText(std::move(text));
    label.fontSize = fontSize;
    label.color = UiPalette::kText;
    // Labels show; the buttons and panels under them take the touches.
    label.raycastTarget = false;
    return label;
}

Button& UiBuilder::button(GameObject& parent, std::string name, std::string caption,
                          std::function<void()> onClick) {
    GameObject& object = world_.createUI(name, &parent);
    object.rect().sizeDelta = {360.0f, 110.0f};
    backdrop(object, UiPalette::kAccent, "Rounded");
    auto& button = object.addComponent<Button>();
    if (onClick) button.addOnClick(std::move(onClick));
    label(object, name + "Label", std::move(caption), 44).bold = true;
    return button;
}

void UiBuilder::place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& r = object.rect();
    r.anchorMin = anchor;
    r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
}

}  // namespace nm
