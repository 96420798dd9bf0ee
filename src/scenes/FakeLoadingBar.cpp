/*
 * Builds a track with a fill image and a percentage label, gives both to a FakeLoadingPanel, and
 * starts a tween that takes the fill from 0 to 1. Progress follows the clock alone and no real
 * loading.
 */
#include "scenes/FakeLoadingBar.h"

#include "menu/FakeLoadingPanel.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

constexpr Color kTrack{1.0f, 1.0f, 1.0f, 0.15f};

}  // namespace

void buildFakeLoadingBar(UiBuilder& ui, GameObject& panel, double seconds) {
    GameObject& track = ui.panel(panel, "FakeLoadingPanel", true, kTrack);
    // Narrow enough to clear the medium rectangle in the bottom-right corner.
    UiBuilder::place(track, {0.5f, 0.4f}, {}, {700.0f, 24.0f});
    GameObject& fill = ui.panel(track, "fillBar");
    auto& image = fill.addComponent<Image>();
    image.color = UiBuilder::kAccent;
    // A filled image shows a part of itself, so the bar grows while its rectangle stays the same.
    image.type = ImageType::Filled;
    image.raycastTarget = false;
    image.setFillAmount(0.0f);
    Text& percent = ui.label(panel, "percentText", "0 %", 36);
    UiBuilder::place(percent.gameObject(), {0.5f, 0.34f}, {}, {300.0f, 50.0f});

    auto& fake = track.addComponent<FakeLoadingPanel>();
    fake.fillBar = &image;
    fake.percentText = &percent;
    // Linear easing keeps an even pace: with 4 seconds, the bar is a quarter full after 1.
    tweens::fillAmount(image, 1.0f, seconds).setEase(Ease::Linear);
}

}  // namespace nm
