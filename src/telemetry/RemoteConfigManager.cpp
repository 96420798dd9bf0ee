#include "telemetry/RemoteConfigManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace nm {

InstanceSlot<RemoteConfigManager> RemoteConfigManager::instance{"RemoteConfigManager.instance"};

void RemoteConfigManager::awake() {
    if (instance && !instance.holds(this)) {
        engine().world().destroy(gameObject());
        return;
    }
    instance.set(this);
    gameObject().setSurvivesLoads(true);
}

}  // namespace nm
