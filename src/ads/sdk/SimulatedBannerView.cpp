/*
 * Simulates one banner: loadAd decides the outcome at once and schedules the answer on the
 * simulation's clock, answer updates the state, and deliver records each event before handing it
 * to the worker to raise. The mutex guards the flags and the response id, which several threads
 * use. It is not recursive, so destroyed() and deliver must not be called while it is held.
 */
#include "ads/sdk/SimulatedBannerView.h"

#include <cmath>

#include "ads/sdk/SimulatedAdErrors.h"
#include "ads/sdk/SimulatedSecondNetworkSdk.h"

namespace nm {
namespace {

const std::string kNetwork(AdSdkRecord::kSecondNetwork);

AdFormat formatOf(BannerSize size) {
    return size == BannerSize::Banner ? AdFormat::Banner : AdFormat::Mrec;
}

}  // namespace

SimulatedBannerView::SimulatedBannerView(AdSimulation& sim,
                                         const SimulatedSecondNetworkSdk& network, int id,
                                         std::string unit, BannerSize size, BannerPosition position)
    : sim_(sim),
      network_(network),
      id_(id),
      unit_(std::move(unit)),
      size_(size),
      position_(position) {}

void SimulatedBannerView::reportCall(const char* call, AdSdkRecord::Details details) const {
    // Format and unit go in front, so they lead the details of every call record.
    details.insert(details.begin(),
                   {{"format", std::string(adFormatName(formatOf(size_)))}, {"unit", unit_}});
    sim_.reportCall({kNetwork, std::string("BannerView.") + call, std::move(details)});
}

bool SimulatedBannerView::destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

bool SimulatedBannerView::onScreen() const {
    std::lock_guard lock(mutex_);
    return loaded_ && visible_ && !destroyed_;
}

std::string SimulatedBannerView::label() const {
    return std::string(size_ == BannerSize::Banner ? "Banner" : "MREC") + " ad " + unit_;
}

void SimulatedBannerView::loadAd() {
    if (destroyed()) {
        reportCall("loadAd", {{"outcome", "destroyed"}});
        return;
    }
    const AdFormat format = formatOf(size_);
    // The scheduled answer shares ownership, so the view lives until it has run. This requires the
    // view to be held by a shared_ptr.
    auto self = shared_from_this();
    const double now = sim_.now();
    std::optional<AdError> refused;
    if (unit_.empty()) {
        refused = SimulatedAdErrors::emptyUnitId();
    } else if (!network_.initialized()) {
        refused = SimulatedAdErrors::notInitialized();
    }
    if (refused) {
        reportCall("loadAd", {{"outcome", "refused"}});
        // A refusal is scheduled for now instead of being raised inside loadAd, so it takes the
        // same route as a real answer.
        sim_.at(now, [self, error = *refused] {
            self->deliver("loadFailed", {{"error", error.message}},
                          [error](SimulatedBannerView& view) { view.loadFailed.fire(error); });
        });
        return;
    }
    const LoadOutcome outcome = sim_.rollLoad(format);
    reportCall("loadAd", {{"outcome", std::string(loadOutcomeName(outcome))}});
    // A hang schedules nothing, so neither `loaded` nor `loadFailed` follows.
    if (outcome == LoadOutcome::Hang) return;
    // Revenue is converted to millionths: 0.0025 becomes 2500 micros. It is rolled at the call, so
    // the order of calls, not of answers, decides the draws.
    const AdValue value{std::llround(sim_.rollRevenue(format) * 1e6), "USD"};
    const uint64_t responseId = sim_.nextResponseId();
    sim_.at(now + sim_.format(format).latencySeconds,
            [self, outcome, value, responseId] { self->answer(outcome, value, responseId); });
}

void SimulatedBannerView::answer(LoadOutcome outcome, AdValue value, uint64_t responseId) {
    if (outcome != LoadOutcome::Fill) {
        const AdError error = outcome == LoadOutcome::NoFill ? SimulatedAdErrors::noFill()
                                                             : SimulatedAdErrors::loadFailed();
        deliver("loadFailed", {{"error", error.message}},
                [error](SimulatedBannerView& view) { view.loadFailed.fire(error); });
        return;
    }
    bool visible;
    {
        // The scope releases the lock before deliver, which takes it again through destroyed() and
        // would otherwise deadlock.
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        loaded_ = true;
        responseId_ = responseId;
        visible = visible_;
    }
    deliver("loaded", {}, [](SimulatedBannerView& view) { view.loaded.fire(); });
    // A banner pays when it is seen.
    if (visible) {
        // Decided by the visibility when the answer arrives: a view hidden then is not paid for
        // this load, even if shown later.
        deliver(
            "paid",
            {{"valueMicros", std::to_string(value.valueMicros)}, {"currency", value.currencyCode}},
            [value](SimulatedBannerView& view) { view.paid.fire(value); });
    }
}

void SimulatedBannerView::show() {
    reportCall("show");
    std::lock_guard lock(mutex_);
    visible_ = true;
}

void SimulatedBannerView::hide() {
    reportCall("hide");
    std::lock_guard lock(mutex_);
    visible_ = false;
}

void SimulatedBannerView::destroy() {
    reportCall("destroy");
    std::lock_guard lock(mutex_);
    destroyed_ = true;
}

std::string SimulatedBannerView::responseInfo() const {
    reportCall("responseInfo");
    std::lock_guard lock(mutex_);
    // The id stays 0, giving "sim-0", until a load fills; a later failed load keeps the previous
    // id.
    return "{ResponseId: sim-" + std::to_string(responseId_) +
           ", Format: " + std::string(adFormatName(formatOf(size_))) + ", AdUnit: " + unit_ + "}";
}

void SimulatedBannerView::deliver(const char* event, AdSdkRecord::Details details, Raise raise) {
    if (destroyed()) return;
    details.insert(details.begin(),
                   {{"format", std::string(adFormatName(formatOf(size_)))}, {"unit", unit_}});
    sim_.reportEvent({kNetwork, std::string("BannerView.") + event, std::move(details)});
    sim_.toWorker([self = shared_from_this(), raise = std::move(raise)] {
        // Checked again because destroy may run between the report and the worker's turn. The lock
        // is free by the time the handlers run, so they may call the view.
        if (!self->destroyed()) raise(*self);
    });
}

}  // namespace nm
