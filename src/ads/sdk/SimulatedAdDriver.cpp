/*
 * Passes the frame, pause and destroy hooks on to the networks; each checks the pointer first,
 * since detaching clears it before the driver object goes.
 */
#include "ads/sdk/SimulatedAdDriver.h"

#include "ads/sdk/SimulatedAdNetworks.h"
#include "platform/Engine.h"

namespace nm {

void SimulatedAdDriver::update() {
    if (networks) networks->tick(engine().time().realTime);
}

void SimulatedAdDriver::onApplicationPause(bool paused) {
    if (networks) networks->sendAppState(paused ? AppState::Background : AppState::Foreground);
}

void SimulatedAdDriver::onDestroy() {
    if (networks) networks->detach();
}

}  // namespace nm
