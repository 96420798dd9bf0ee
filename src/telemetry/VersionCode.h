#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The analytics catalogue, called from every scene through `instance`. It does not mark itself
// to survive loads: the object holding it must.
class VersionCode : public Component {
  public:
    static InstanceSlot<VersionCode> instance;

  protected:
    void awake() override { instance.set(this); }
};

}  // namespace nm
