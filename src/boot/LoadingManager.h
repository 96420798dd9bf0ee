#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// Scene 2: shows the loading panel, asks for the menu-to-play interstitial and then loads the
// gameplay scene.
class LoadingManager : public Component {
  public:
    static InstanceSlot<LoadingManager> instance;

    GameObject* LoadingPanelIn = nullptr;
    bool firstTime = false;

    Routine load();
    void showAdmobInt();

  protected:
    void awake() override;
    void start() override;

  private:
    void markFirstVisit();
};

}  // namespace nm
