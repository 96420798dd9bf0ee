/*
 * Drives the simulated SDKs from tick: steps that are due run on the main thread, then callbacks
 * held for the worker are released and waited for, then reports from other threads reach the
 * observer. One mutex guards the settings, random stream, steps and queues, and it is released
 * before steps, worker callbacks or observers run, since these may call back in. Random draws
 * share one stream, so their order affects later results.
 */
#include "ads/sdk/AdSimulation.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"

namespace nm {
namespace {

struct RevenueRange {
    double low;
    double high;
};

// Plausible earnings of one impression, in US dollars.
RevenueRange revenueRange(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return {0.004, 0.020};
        case AdFormat::Rewarded:
            return {0.010, 0.040};
        case AdFormat::AppOpen:
            return {0.003, 0.012};
        case AdFormat::Banner:
            return {0.0002, 0.0010};
        case AdFormat::Mrec:
            return {0.0005, 0.0030};
    }
    return {0.0, 0.0};
}

constexpr std::array<const char*, 6> kNetworkNames{
    "AppLovin", "Google AdMob", "Meta Audience Network", "Unity Ads", "Mintegral", "Pangle"};

struct LaterFirst {
    template <class Step>
    bool operator()(const Step& a, const Step& b) const {
        // The standard heap functions keep the greatest element in front, so ordering by "later"
        // puts the earliest step there. Steps due at the same time run in the order they were
        // added, by seq.
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

}  // namespace

std::string_view loadOutcomeName(LoadOutcome outcome) {
    switch (outcome) {
        case LoadOutcome::Fill:
            return "fill";
        case LoadOutcome::NoFill:
            return "no fill";
        case LoadOutcome::Error:
            return "error";
        case LoadOutcome::Hang:
            return "hang";
    }
    return "";
}

AdSimulation::AdSimulation(SimulatedAdSettings settings)
    : settings_(std::move(settings)),
      random_(settings_.seed),
      mainThread_(std::this_thread::get_id()) {}

SimulatedAdSettings AdSimulation::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

AdFormatSettings AdSimulation::format(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return settings_.format(format);
}

// The change runs with the mutex held, so it must not call this object's locking methods: the
// mutex is not recursive.
void AdSimulation::updateSettings(const std::function<void(SimulatedAdSettings&)>& change) {
    std::lock_guard lock(mutex_);
    change(settings_);
}

// Shifting 64 bits right by 11 leaves 53, which a double holds exactly, so the result goes from 0
// to just below 1. A rate of 0 therefore never hits and a rate of 1 always does.
double AdSimulation::uniform() {
    // The top 53 bits: the same stream of numbers on every standard library.
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

LoadOutcome AdSimulation::rollLoad(AdFormat format) {
    std::lock_guard lock(mutex_);
    const AdFormatSettings& s = settings_.format(format);
    // Each rate applies to what the previous check let through. With hang 0.1, failure 0.2 and
    // fill 0.5, the shares are 0.1 hang, 0.18 error, 0.36 fill and 0.36 no fill.
    if (uniform() < s.hangRate) return LoadOutcome::Hang;
    if (uniform() < s.loadFailureRate) return LoadOutcome::Error;
    return uniform() < s.fillRate ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

bool AdSimulation::rollDisplayFailure(AdFormat format) {
    std::lock_guard lock(mutex_);
    return uniform() < settings_.format(format).displayFailureRate;
}

double AdSimulation::rollRevenue(AdFormat format) {
    std::lock_guard lock(mutex_);
    const RevenueRange range = revenueRange(format);
    return range.low + (range.high - range.low) * uniform();
}

std::string AdSimulation::rollNetworkName() {
    std::lock_guard lock(mutex_);
    return kNetworkNames[static_cast<size_t>(uniform() * kNetworkNames.size())];
}

uint64_t AdSimulation::nextResponseId() {
    std::lock_guard lock(mutex_);
    return ++responseIds_;
}

bool AdSimulation::onMainThread() const {
    return std::this_thread::get_id() == mainThread_.load();
}

double AdSimulation::now() const {
    // The thread is tested first because engine_ is not guarded by the mutex and may be read only
    // on the main thread.
    if (onMainThread() && engine_) return engine_->time().realTime;
    std::lock_guard lock(mutex_);
    return now_;
}

void AdSimulation::at(double due, std::function<void()> step) {
    std::lock_guard lock(mutex_);
    steps_.push_back(Step{due, stepSeq_++, std::move(step)});
    std::push_heap(steps_.begin(), steps_.end(), LaterFirst{});
}

void AdSimulation::toWorker(std::function<void()> callback) {
    {
        std::lock_guard lock(mutex_);
        if (shutDown_) return;
        if (settings_.secondNetwork.delivery == WorkerDelivery::Awaited) {
            heldForWorker_.push_back(std::move(callback));
            return;
        }
    }
    worker_.post(std::move(callback));
}

bool AdSimulation::postToMainThread(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    if (!queue_) return false;
    queue_->post(std::move(action));
    return true;
}

void AdSimulation::reportCall(AdSdkRecord call) {
    report(true, std::move(call));
}

void AdSimulation::reportEvent(AdSdkRecord event) {
    report(false, std::move(event));
}

void AdSimulation::report(bool call, AdSdkRecord record) {
    if (!onMainThread()) {
        std::lock_guard lock(mutex_);
        pendingReports_.push_back(Report{call, std::move(record)});
        return;
    }
    // Reports waiting from other threads go out first, so they are not overtaken by this later
    // one.
    flushReports();
    if (!observer_) return;
    if (call) {
        observer_->onCall(record);
    } else {
        observer_->onEvent(record);
    }
}

void AdSimulation::flushReports() {
    std::vector<Report> reports;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock and delivered without it, so an observer may cause new
        // reports. Without an observer the waiting ones are dropped.
        reports.swap(pendingReports_);
    }
    if (!observer_) return;
    for (const Report& r : reports) {
        if (r.call) {
            observer_->onCall(r.record);
        } else {
            observer_->onEvent(r.record);
        }
    }
}

void AdSimulation::setObserver(AdSdkObserver* observer) {
    observer_ = observer;
}

void AdSimulation::attach(Engine& engine) {
    // The thread that attaches becomes the main thread, replacing the one that constructed the
    // simulation.
    mainThread_ = std::this_thread::get_id();
    engine_ = &engine;
    std::lock_guard lock(mutex_);
    queue_ = &engine.mainThread();
    now_ = engine.time().realTime;
}

void AdSimulation::detach() {
    engine_ = nullptr;
    {
        std::lock_guard lock(mutex_);
        queue_ = nullptr;
        steps_.clear();
        heldForWorker_.clear();
        pendingReports_.clear();
    }
    worker_.cancelPending();
}

void AdSimulation::shutDown() {
    {
        std::lock_guard lock(mutex_);
        // Set before detach empties the held callbacks, so none can be added to them afterwards.
        shutDown_ = true;
    }
    detach();
}

void AdSimulation::tick(double now) {
    std::vector<Step> due;
    WorkerDelivery delivery = WorkerDelivery::Awaited;
    {
        std::lock_guard lock(mutex_);
        now_ = now;
        delivery = settings_.secondNetwork.delivery;
        // Due steps are collected first and run once the lock is released, because a step may call
        // at. One added that way waits for the next tick even if it is already due.
        while (!steps_.empty() && steps_.front().due <= now) {
            std::pop_heap(steps_.begin(), steps_.end(), LaterFirst{});
            due.push_back(std::move(steps_.back()));
            steps_.pop_back();
        }
    }
    for (Step& step : due) step.run();
    if (delivery == WorkerDelivery::Awaited) {
        // Released together and waited for: the worker's deliveries of a tick come after the
        // main thread's, in the same order every run.
        std::vector<std::function<void()>> held;
        {
            std::lock_guard lock(mutex_);
            held.swap(heldForWorker_);
        }
        for (auto& callback : held) worker_.post(std::move(callback));
        // The mutex must not be held here: a worker callback that needs it would block while this
        // thread waits for that callback.
        worker_.waitIdle();
    }
    // Comes after the wait, so that what the worker's callbacks reported is delivered in this same
    // tick.
    flushReports();
}

}  // namespace nm
