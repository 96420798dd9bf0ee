/*
 * Calls are logged with format and unit, and the ad can be shown until it has been shown or
 * destroyed.
 */
#include "ads/sdk/ScriptedFullScreenAd.h"

namespace nm {

ScriptedFullScreenAd::ScriptedFullScreenAd(AdSdkCallLog& log, std::string format, std::string unit)
    : log_(log), format_(std::move(format)), unit_(std::move(unit)) {}

void ScriptedFullScreenAd::record(std::string call) const {
    log_.record(AdSdkRecord::kSecondNetwork, "FullScreenAd." + call,
                {{"format", format_}, {"unit", unit_}});
}

bool ScriptedFullScreenAd::canShowAd() const {
    record("canShowAd");
    // Both flags count: setShowable(true) makes a shown ad showable again, but a destroyed ad
    // stays unshowable whatever the test sets.
    return showable_ && !destroyed_;
}

void ScriptedFullScreenAd::show() {
    record("show");
    ++shows_;
    showable_ = false;
}

void ScriptedFullScreenAd::destroy() {
    record("destroy");
    destroyed_ = true;
}

std::string ScriptedFullScreenAd::responseInfo() const {
    record("responseInfo");
    return "scripted " + format_ + " " + unit_;
}

}  // namespace nm
