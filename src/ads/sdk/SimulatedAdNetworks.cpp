/*
 * Ties the simulated SDKs to one simulation and one screen, and to an engine while attached. A
 * driver object then calls tick every frame until detach, which attach also runs first, so
 * attaching again starts afresh.
 */
#include "ads/sdk/SimulatedAdNetworks.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nm {

SimulatedAdNetworks::SimulatedAdNetworks(SimulatedAdSettings settings)
    : sim_(std::move(settings)),
      consent_(sim_),
      mediation_(sim_, screen_),
      secondNetwork_(sim_, screen_) {}

SimulatedAdNetworks::~SimulatedAdNetworks() {
    detach();
    // No callback may run on the worker once the SDKs it would call into are gone.
    sim_.shutDown();
}

void SimulatedAdNetworks::attach(Engine& engine) {
    detach();
    sim_.attach(engine);
    screen_.attach(engine);
    GameObject& object = engine.world().create("SimulatedAdNetworks");
    object.setSurvivesLoads(true);
    auto& driver = object.addComponent<SimulatedAdDriver>();
    driver.networks = this;
    driver_.set(&driver);
}

void SimulatedAdNetworks::detach() {
    if (SimulatedAdDriver* driver = driver_.get()) {
        // Cleared before the destroy, so that the driver's onDestroy does not call back into
        // detach.
        driver->networks = nullptr;
        driver->engine().world().destroy(driver->gameObject());
        driver_.clear();
    }
    screen_.detach();
    sim_.detach();
}

void SimulatedAdNetworks::tick(double now) {
    screen_.update(now);
    sim_.tick(now);
    // Comes last, so that it sees the banner state left by the answers sim_.tick has just
    // delivered.
    secondNetwork_.syncScreen();
}

void SimulatedAdNetworks::sendAppState(AppState state) {
    secondNetwork_.sendAppState(state);
}

bool SimulatedAdNetworks::closeFullScreenAd() {
    return screen_.requestClose();
}

void SimulatedAdNetworks::updateSettings(const std::function<void(SimulatedAdSettings&)>& change) {
    sim_.updateSettings(change);
}

}  // namespace nm
