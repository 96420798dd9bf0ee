#include "telemetry/VersionCode.h"

namespace nm {

InstanceSlot<VersionCode> VersionCode::instance{"VersionCode.instance"};

}  // namespace nm
