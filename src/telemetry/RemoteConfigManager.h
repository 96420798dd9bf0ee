#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Holds every remotely tunable value as a string with a built-in default. Keeps a single
// process-wide instance that survives scene loads.
class RemoteConfigManager : public Component {
  public:
    static InstanceSlot<RemoteConfigManager> instance;

    std::string bannerAd = "2";

  protected:
    void awake() override;
};

}  // namespace nm
