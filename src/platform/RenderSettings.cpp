/*
 * Defines the shared slot for the scene's fog settings, which awake() fills.
 */
#include "platform/RenderSettings.h"

namespace nm {

InstanceSlot<RenderSettings> RenderSettings::current{"RenderSettings.current"};

}  // namespace nm
