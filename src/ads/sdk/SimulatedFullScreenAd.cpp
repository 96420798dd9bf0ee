/*
 * Plays out the life of one loaded full-screen ad. `show` uses the ad up and schedules either
 * `present` or `fail`, and both send their events through `deliver`, which reports them and then
 * raises them on the worker. The two flags are shared between threads and are read and written
 * under `mutex_`. Scheduled work holds a shared pointer to the ad, so the ad must be owned by a
 * `shared_ptr` before `show` is called.
 */
#include "ads/sdk/SimulatedFullScreenAd.h"

#include "ads/sdk/SimulatedAdErrors.h"

namespace nm {
namespace {

const std::string kNetwork(AdSdkRecord::kSecondNetwork);

}  // namespace

SimulatedFullScreenAd::SimulatedFullScreenAd(AdSimulation& sim, AdScreen& screen, AdFormat format,
                                             std::string unit, AdValue value, uint64_t responseId)
    : sim_(sim),
      screen_(screen),
      format_(format),
      unit_(std::move(unit)),
      value_(std::move(value)),
      responseId_(responseId) {}

void SimulatedFullScreenAd::reportCall(const char* call, AdSdkRecord::Details details) const {
    details.insert(details.begin(),
                   {{"format", std::string(adFormatName(format_))}, {"unit", unit_}});
    sim_.reportCall({kNetwork, std::string("FullScreenAd.") + call, std::move(details)});
}

// Takes `mutex_`, which is not recursive, so it must not be called with the lock held.
bool SimulatedFullScreenAd::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

bool SimulatedFullScreenAd::canShowAd() const {
    bool can;
    {
        std::lock_guard lock(mutex_);
        can = !shown_ && !destroyed_;
    }
    // Reported after the lock is released, so the report may lead back into this ad without a
    // deadlock.
    reportCall("canShowAd", {{"result", can ? "yes" : "no"}});
    return can;
}

void SimulatedFullScreenAd::show() {
    reportCall("show");
    bool wasShown;
    {
        std::lock_guard lock(mutex_);
        // Showing a destroyed ad ends here: no failure event follows.
        if (destroyed_) return;
        // Test and set share one lock, so of two concurrent calls just one sees false and the
        // other fails as already shown. The flag is set before the outcome is known, so a failed
        // display uses the ad up too.
        wasShown = shown_;
        shown_ = true;
    }
    auto self = shared_from_this();
    const double now = sim_.now();
    if (wasShown) {
        sim_.at(now, [self] { self->fail(SimulatedAdErrors::alreadyShown()); });
    } else if (sim_.rollDisplayFailure(format_)) {
        sim_.at(now, [self] { self->fail(SimulatedAdErrors::displayFailed()); });
    } else {
        sim_.at(now, [self] { self->present(); });
    }
}

void SimulatedFullScreenAd::destroy() {
    reportCall("destroy");
    // The flag alone silences the ad: `present`, `deliver` and the queued worker task each check
    // it.
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

std::string SimulatedFullScreenAd::responseInfo() const {
    reportCall("responseInfo");
    return "{ResponseId: sim-" + std::to_string(responseId_) +
           ", Format: " + std::string(adFormatName(format_)) + ", AdUnit: " + unit_ + "}";
}

void SimulatedFullScreenAd::present() {
    // The ad may have been destroyed between `show` and this scheduled step.
    if (destroyed()) return;
    auto self = shared_from_this();
    const std::string label =
        std::string(format_ == AdFormat::AppOpen ? "App open" : "Interstitial") + " ad";
    // Both callbacks hold `self`, which keeps the ad alive for as long as the screen keeps them.
    // How the ad was closed is ignored, since there is no reward to decide.
    const bool shown = screen_.present(
        format_, label, sim_.now(), sim_.format(format_).showSeconds,
        [self](bool) {
            self->deliver("fullScreenContentClosed", {},
                          [](SimulatedFullScreenAd& ad) { ad.fullScreenContentClosed.fire(); });
        },
        [self] {
            self->deliver("clicked", {}, [](SimulatedFullScreenAd& ad) { ad.clicked.fire(); });
        });
    if (!shown) {
        // The screen only says that it refused; whether it is attached tells a busy screen from a
        // missing one.
        fail(screen_.attached() ? SimulatedAdErrors::screenBusy() : SimulatedAdErrors::noScreen());
        return;
    }
    // Queued in the order opened, impression, paid, and only once the screen has accepted the ad,
    // so a refused ad never pays.
    deliver("fullScreenContentOpened", {},
            [](SimulatedFullScreenAd& ad) { ad.fullScreenContentOpened.fire(); });
    deliver("impressionRecorded", {},
            [](SimulatedFullScreenAd& ad) { ad.impressionRecorded.fire(); });
    deliver(
        "paid",
        {{"valueMicros", std::to_string(value_.valueMicros)}, {"currency", value_.currencyCode}},
        [](SimulatedFullScreenAd& ad) { ad.paid.fire(ad.value_); });
}

void SimulatedFullScreenAd::fail(const AdError& error) {
    deliver("fullScreenContentFailed", {{"error", error.message}},
            [error](SimulatedFullScreenAd& ad) { ad.fullScreenContentFailed.fire(error); });
}

void SimulatedFullScreenAd::deliver(const char* event, AdSdkRecord::Details details, Raise raise) {
    if (destroyed()) return;
    details.insert(details.begin(),
                   {{"format", std::string(adFormatName(format_))}, {"unit", unit_}});
    sim_.reportEvent({kNetwork, std::string("FullScreenAd.") + event, std::move(details)});
    // Checked again on the worker because `destroy` may come after the event was queued. The lock
    // is free again when `raise` runs, so a handler may destroy the ad itself.
    sim_.toWorker([self = shared_from_this(), raise = std::move(raise)] {
        if (!self->destroyed()) raise(*self);
    });
}

}  // namespace nm
