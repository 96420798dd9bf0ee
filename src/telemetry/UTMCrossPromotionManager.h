#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Opens a promoted app's store page on request.
class UTMCrossPromotionManager : public Component {
  public:
    static InstanceSlot<UTMCrossPromotionManager> instance;

    void OpenLinkUTM(const std::string& URL);

  protected:
    void awake() override { instance.set(this); }
};

}  // namespace nm
