#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/sdk/SecondNetworkSdk.h"

namespace nm {

// The door through which SDK callbacks reach the ad manager. Callbacks hold the gate, never the
// manager: the gate outlives it and, once closed (the app quitting, or the manager gone), drops
// whatever is still on its way.
struct AdsManager::MainThreadGate {
    AdsManager* owner = nullptr;  // main thread only
    SecondNetworkSdk* sdk = nullptr;
    std::atomic<bool> open{true};

    void close() {
        open = false;
        owner = nullptr;
    }
    // Main thread.
    bool running() const { return open && owner; }

    // Any thread. `action` runs on the main thread during the next frame, if the gate is still
    // open then.
    static void post(const std::shared_ptr<MainThreadGate>& gate, std::function<void()> action) {
        if (!action || !gate->open || !gate->sdk) return;
        gate->sdk->runOnMainThread([gate, action = std::move(action)] {
            if (gate->running()) action();
        });
    }
};

template <class Event, class Fn>
void AdsManager::listen(Event& event, Fn handler) {
    const int id = event.add(whileRunning(std::move(handler)));
    sdkHandlerRemovals_.push_back([&event, id] { event.remove(id); });
}

template <class Fn>
auto AdsManager::onMainThread(Fn fn) {
    return [gate = gate_, fn = std::move(fn)](const auto&... args) {
        MainThreadGate::post(gate, [fn, args...] { fn(args...); });
    };
}

template <class Fn>
auto AdsManager::whileRunning(Fn fn) {
    return [gate = gate_, fn = std::move(fn)](const auto&... args) {
        if (gate->running()) fn(args...);
    };
}

}  // namespace nm
