/*
 * Calls are logged with the view's unit id, and loading, showing, hiding and destroying then
 * update atomics that a test may read from another thread.
 */
#include "ads/sdk/ScriptedBannerView.h"

namespace nm {

ScriptedBannerView::ScriptedBannerView(AdSdkCallLog& log, std::string unit, BannerSize size,
                                       BannerPosition position)
    : log_(log), unit_(std::move(unit)), size_(size), position_(position) {}

void ScriptedBannerView::record(std::string call) const {
    log_.record(AdSdkRecord::kSecondNetwork, "BannerView." + call, {{"unit", unit_}});
}

void ScriptedBannerView::loadAd() {
    record("loadAd");
    ++loads_;
}

void ScriptedBannerView::show() {
    record("show");
    visible_ = true;
}

void ScriptedBannerView::hide() {
    record("hide");
    visible_ = false;
}

// Only sets a flag: visibility and the load count keep their last values for the test to read.
void ScriptedBannerView::destroy() {
    record("destroy");
    destroyed_ = true;
}

std::string ScriptedBannerView::responseInfo() const {
    record("responseInfo");
    return "scripted banner " + unit_;
}

}  // namespace nm
