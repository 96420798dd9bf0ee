/*
 * Appends calls in the order they arrive, under one mutex. Readers return copies made while the
 * lock is held, so a result stays valid while other threads go on recording. Names are matched
 * without regard to the network.
 */
#include "ads/sdk/AdSdkCallLog.h"

namespace nm {

void AdSdkCallLog::record(std::string_view network, std::string name,
                          AdSdkRecord::Details details) {
    std::lock_guard lock(mutex_);
    records_.push_back({std::string(network), std::move(name), std::move(details)});
}

std::vector<AdSdkRecord> AdSdkCallLog::all() const {
    std::lock_guard lock(mutex_);
    return records_;
}

std::vector<std::string> AdSdkCallLog::names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(records_.size());
    for (const auto& r : records_) names.push_back(r.name);
    return names;
}

int AdSdkCallLog::count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& r : records_) n += r.name == name ? 1 : 0;
    return n;
}

std::optional<AdSdkRecord> AdSdkCallLog::last(std::string_view name) const {
    std::lock_guard lock(mutex_);
    // Searching from the newest end makes the first match the latest call.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (it->name == name) return *it;
    }
    return std::nullopt;
}

void AdSdkCallLog::clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

}  // namespace nm
