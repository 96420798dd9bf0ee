#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ads/sdk/SimulatedAdNetworks.h"
#include "platform/GameObject.h"
#include "platform/MemoryPrefStore.h"
#include "support/EngineFixture.h"

namespace nm::test {

// Nothing left to chance: every load fills after 1 s, nothing fails or hangs, and full-screen
// ads stay up 5 s.
inline SimulatedAdSettings certainAds() {
    SimulatedAdSettings s;
    for (AdFormat f : kAdFormats) {
        AdFormatSettings& format = s.format(f);
        format.fillRate = 1.0;
        format.latencySeconds = 1.0;
        format.loadFailureRate = 0.0;
        format.displayFailureRate = 0.0;
        format.hangRate = 0.0;
    }
    s.mediationInitLatencySeconds = 0.5;
    s.secondNetwork.initLatencySeconds = 0.5;
    s.consent.latencySeconds = 0.5;
    return s;
}

// Entries from any thread, with the thread each came from.
class Journal {
  public:
    void add(std::string entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }
    int count(std::string_view entry) const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(entries_.begin(), entries_.end(), entry));
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
    std::vector<std::thread::id> threads_;
};

class SimulatedAdsTest : public ::testing::Test {
  protected:
    void start(SimulatedAdSettings settings = certainAds()) {
        networks = std::make_unique<SimulatedAdNetworks>(std::move(settings));
        networks->attach(engine);
    }
    void run(double seconds) { advance(engine, clock, seconds); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60);
            engine.frame();
        }
    }
    double now() { return engine.time().realTime; }
    GameObject* active(std::string_view name) {
        GameObject* object = engine.world().find(name);
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    // Both ad SDKs initialised, as the ad manager leaves them.
    void initialiseBoth() {
        networks->mediation().initialize();
        networks->secondNetwork().initialize(nullptr);
        run(1.0);
    }

    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
    // Declared last: the networks go first and take their objects out of the live world.
    std::unique_ptr<SimulatedAdNetworks> networks;
};

}  // namespace nm::test
