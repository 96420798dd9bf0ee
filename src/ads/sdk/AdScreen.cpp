/*
 * Shows each simulated ad twice: as world objects that can be pressed, and as an entry in the
 * engine's ad overlay. Button handlers and card callbacks only write to a shared flag or counter;
 * update reads these later and then runs the network's callbacks, so none of them runs in the
 * middle of a press. Banners are kept by id, but the overlay slot is chosen by banner size alone.
 */
#include "ads/sdk/AdScreen.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nm {
namespace {

// Banner sizes in density-independent units.
Vec2 bannerSize(BannerSize size) {
    return size == BannerSize::Banner ? Vec2{320.0f, 50.0f} : Vec2{300.0f, 250.0f};
}

AdCardKind cardKind(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return AdCardKind::Rewarded;
        case AdFormat::AppOpen:
            return AdCardKind::AppOpen;
        default:
            return AdCardKind::Interstitial;
    }
}

AdBannerSlot bannerSlot(BannerSize size) {
    return size == BannerSize::Banner ? AdBannerSlot::SmallTopRight : AdBannerSlot::MrecBottomRight;
}

}  // namespace

void AdScreen::attach(Engine& engine) {
    engine_ = &engine;
}

void AdScreen::detach() {
    if (engine_) engine_->adOverlay().clear();
    if (shown_) destroyObject(shown_->body.get());
    for (auto& [id, banner] : banners_) destroyObject(banner->text.get());
    shown_.reset();
    banners_.clear();
    // Cleared last, because destroyObject reaches the world through this pointer and does nothing
    // once it is null.
    engine_ = nullptr;
}

void AdScreen::destroyObject(Component* component) {
    if (engine_ && component) engine_->world().destroy(component->gameObject());
}

bool AdScreen::present(AdFormat format, const std::string& label, double now, double showSeconds,
                       Closed onClosed, Clicked onClicked) {
    if (!engine_ || shown_) return false;
    World& world = engine_->world();
    auto shown = std::make_unique<Shown>();

    GameObject& root = world.createUI("FullScreenAd");
    root.setSurvivesLoads(true);
    root.rect().anchorMin = {0.0f, 0.0f};
    root.rect().anchorMax = {1.0f, 1.0f};
    root.rect().sizeDelta = {0.0f, 0.0f};
    auto& text = root.addComponent<Text>();
    text.setText(label);
    text.setEnabled(false);
    auto& body = root.addComponent<Button>();
    // The handler holds its own share of the counter and no pointer to this screen, so a press
    // that arrives after the ad has gone still writes to live memory.
    body.addOnClick([clicks = shown->clicks] { ++*clicks; });
    shown->body.set(&body);

    GameObject& close = world.createUI("AdClose", &root);
    close.rect().anchorMin = close.rect().anchorMax = close.rect().pivot = {1.0f, 1.0f};
    close.rect().sizeDelta = {96.0f, 96.0f};
    auto& mark = close.addComponent<Text>();
    mark.setText("X");
    mark.setEnabled(false);
    close.addComponent<Button>().addOnClick([pressed = shown->closePressed] { *pressed = true; });

    AdCard card;
    card.kind = cardKind(format);
    card.label = label;
    card.shownAt = now;
    // The card can be closed at once; showSeconds only sets when the ad ends by itself.
    card.closableAt = now;
    card.endsAt = now + showSeconds;
    card.onClose = [pressed = shown->closePressed] { *pressed = true; };
    card.onClick = [clicks = shown->clicks] { ++*clicks; };
    engine_->adOverlay().showCard(std::move(card));

    shown->closeAt = now + showSeconds;
    shown->onClosed = std::move(onClosed);
    shown->onClicked = std::move(onClicked);
    shown_ = std::move(shown);
    return true;
}

bool AdScreen::requestClose() {
    if (!shown_) return false;
    *shown_->closePressed = true;
    return true;
}

void AdScreen::update(double now) {
    if (!shown_) return;
    // Clicks are delivered before the close is handled, so a click and a close that fall in the
    // same update are both reported, click first.
    for (; *shown_->clicks > 0; --*shown_->clicks) {
        if (shown_->onClicked) shown_->onClicked();
    }
    Button* body = shown_->body.get();
    const bool pressed = *shown_->closePressed;
    const bool timeUp = now >= shown_->closeAt;
    if (body && !pressed && !timeUp) return;
    // Taken out of shown_ before the callbacks run: onClosed may then present the next ad without
    // being refused, and the finished ad's callbacks stay alive until this function returns.
    const std::unique_ptr<Shown> done = std::move(shown_);
    destroyObject(body);
    if (engine_) engine_->adOverlay().hideCard();
    // Watched to the end means the time ran out with the body still there and no press. A press
    // noticed in the same update as the time limit counts as closed early.
    if (done->onClosed) done->onClosed(body && !pressed);
}

void AdScreen::setBanner(int id, BannerSize size, BannerPosition position, const std::string& label,
                         bool visible) {
    auto& banner = banners_[id];
    if (!banner) banner = std::make_unique<Banner>();
    banner->size = size;
    Text* text = banner->text.get();
    if (!text) {
        // A banner that has never been visible gets no object; only its size is remembered until
        // it is first shown.
        if (!visible || !engine_) return;
        GameObject& object =
            engine_->world().createUI(size == BannerSize::Banner ? "AdBanner" : "AdMrec");
        object.setSurvivesLoads(true);
        const Vec2 corner =
            position == BannerPosition::TopRight ? Vec2{1.0f, 1.0f} : Vec2{1.0f, 0.0f};
        object.rect().anchorMin = object.rect().anchorMax = object.rect().pivot = corner;
        // At 160 dpi one density-independent unit is one pixel. At 320 dpi the factor is 2, so a
        // 320 by 50 banner becomes 640 by 100 pixels.
        object.rect().sizeDelta = bannerSize(size) * (engine_->device().facts().dpi / 160.0f);
        text = &object.addComponent<Text>();
        text->setEnabled(false);
        banner->text.set(text);
    }
    text->setText(label);
    text->gameObject().setActive(visible);
    if (!engine_) return;
    if (visible) {
        engine_->adOverlay().showBanner(bannerSlot(size), {label, {}});
    } else {
        engine_->adOverlay().hideBanner(bannerSlot(size));
    }
}

void AdScreen::removeBanner(int id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    destroyObject(it->second->text.get());
    if (engine_) engine_->adOverlay().hideBanner(bannerSlot(it->second->size));
    banners_.erase(it);
}

}  // namespace nm
