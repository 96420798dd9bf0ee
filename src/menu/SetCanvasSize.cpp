/*
 * Once at start, copies the current device's screen width and height into the scaler's reference
 * resolution; without a scaler it logs and changes nothing.
 */
#include "menu/SetCanvasSize.h"

#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/ui/CanvasScaler.h"

namespace nm {

void SetCanvasSize::start() {
    if (!CanvasScalar) {
        Debug::log("CanvasScalar is NULL");
        return;
    }
    const DeviceFacts& screen = Device::current();
    CanvasScalar->referenceResolution = {static_cast<float>(screen.screenWidth),
                                         static_cast<float>(screen.screenHeight)};
}

}  // namespace nm
