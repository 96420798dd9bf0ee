#pragma once

#include <functional>
#include <thread>

#include "ads/sdk/AdScreen.h"
#include "ads/sdk/AdSimulation.h"
#include "ads/sdk/SimulatedAdDriver.h"
#include "ads/sdk/SimulatedAdSettings.h"
#include "ads/sdk/SimulatedConsentSdk.h"
#include "ads/sdk/SimulatedMediationSdk.h"
#include "ads/sdk/SimulatedSecondNetworkSdk.h"
#include "platform/InstanceSlot.h"

namespace nm {

class Engine;

// The three simulated ad SDKs of the app and `nearmiss sim`, with their shared settings, seeded
// randomness, screen and worker thread.
//
// Attached to an engine, a driver object ticks them every frame with the engine's real time, so a
// manual clock drives every latency. They must outlive the components that use them; either may
// be destroyed first otherwise (the engine's teardown detaches them).
class SimulatedAdNetworks {
  public:
    explicit SimulatedAdNetworks(SimulatedAdSettings settings = {});
    ~SimulatedAdNetworks();
    SimulatedAdNetworks(const SimulatedAdNetworks&) = delete;
    SimulatedAdNetworks& operator=(const SimulatedAdNetworks&) = delete;

    ConsentSdk& consent() { return consent_; }
    MediationSdk& mediation() { return mediation_; }
    SecondNetworkSdk& secondNetwork() { return secondNetwork_; }

    // Creates the driver object ("SimulatedAdNetworks") in the engine's world.
    void attach(Engine& engine);
    // Forgets the engine, its screen objects, every answer still to come and every callback not
    // yet delivered.
    void detach();
    bool attached() const { return sim_.engine() != nullptr; }

    // Delivers what is due at `now` (real seconds) and closes full-screen ads whose time is up.
    // Main thread; the driver calls it every frame.
    void tick(double now);
    void sendAppState(AppState state);

    // As the player pressing the close button of the full-screen ad on screen; it closes at the
    // next tick. False when none is shown.
    bool closeFullScreenAd();
    bool fullScreenAdShown() const { return screen_.fullScreenShown(); }

    // The seed is read once, at construction; every other setting applies from the next call.
    SimulatedAdSettings settings() const { return sim_.settings(); }
    void updateSettings(const std::function<void(SimulatedAdSettings&)>& change);

    void setObserver(AdSdkObserver* observer) { sim_.setObserver(observer); }
    std::thread::id workerThreadId() const { return sim_.workerThreadId(); }

  private:
    AdSimulation sim_;
    AdScreen screen_;
    SimulatedConsentSdk consent_;
    SimulatedMediationSdk mediation_;
    SimulatedSecondNetworkSdk secondNetwork_;
    InstanceSlot<SimulatedAdDriver> driver_{"SimulatedAdNetworks"};
};

}  // namespace nm
