#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/sdk/AdFormat.h"
#include "ads/sdk/SecondNetworkSdk.h"
#include "platform/InstanceSlot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace nm {

class Engine;

// What the simulated networks put on screen: one full-screen ad at a time ("FullScreenAd" with
// its text and the "AdClose" button; a press on the ad itself is a click) and the banners
// ("AdBanner", "AdMrec"). Every object survives scene loads. The objects are what scripts and
// tests press and read; the player sees the engine's ad overlay, which this keeps in step (a
// card for the full-screen ad, boxes for the banners), so their texts are not drawn. Main thread
// only.
class AdScreen {
  public:
    using Closed = std::function<void(bool watchedToEnd)>;
    using Clicked = std::function<void()>;

    AdScreen() = default;
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    void attach(Engine& engine);
    // Removes every object of the screen from the world and forgets them, without callbacks.
    void detach();

    bool attached() const { return engine_ != nullptr; }
    bool fullScreenShown() const { return shown_ != nullptr; }
    // Puts a full-screen ad up until the player closes it or `showSeconds` pass; false when
    // another one is up or there is no screen.
    bool present(AdFormat format, const std::string& label, double now, double showSeconds,
                 Closed onClosed, Clicked onClicked);
    // As the player pressing "AdClose"; the ad goes at the next update. False when none is up.
    bool requestClose();
    // Runs the clicks and closes that are due: the close button, the time running out, or the
    // object having been destroyed by someone else.
    void update(double now);

    // Keeps the banner object of `id` in step with the view: shown, hidden or created.
    void setBanner(int id, BannerSize size, BannerPosition position, const std::string& label,
                   bool visible);
    void removeBanner(int id);

  private:
    struct Shown {
        InstanceSlot<Button> body{"FullScreenAd"};
        std::shared_ptr<bool> closePressed = std::make_shared<bool>(false);
        std::shared_ptr<int> clicks = std::make_shared<int>(0);
        double closeAt = 0.0;
        Closed onClosed;
        Clicked onClicked;
    };
    struct Banner {
        InstanceSlot<Text> text{"AdBanner"};
        BannerSize size = BannerSize::Banner;
    };

    void destroyObject(Component* component);

    Engine* engine_ = nullptr;
    std::unique_ptr<Shown> shown_;
    std::map<int, std::unique_ptr<Banner>> banners_;
};

}  // namespace nm
