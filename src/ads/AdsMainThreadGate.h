#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "ads/AdsManager.h"
#include "ads/sdk/SecondNetworkSdk.h"

namespace nm {

// The door through which second-network callbacks, raised on an SDK thread, reach the ad
// manager. Callbacks hold the gate, never the manager: the gate outlives it and, once closed
// (quitting, or the manager gone), drops what is still on its way.
struct AdsManager::MainThreadGate {
    AdsManager* owner = nullptr;  // main thread only
    SecondNetworkSdk* sdk = nullptr;
    std::atomic<bool> open{true};

    void close() {
        open = false;
        owner = nullptr;
    }

    // Any thread. `action` runs on the main thread during the next frame, only if the gate is
    // still open then.
    static void post(const std::shared_ptr<MainThreadGate>& gate, std::function<void()> action) {
        if (!action || !gate->open || !gate->sdk) return;
        gate->sdk->runOnMainThread([gate, action = std::move(action)] {
            if (gate->open && gate->owner) action();
        });
    }
};

}  // namespace nm
