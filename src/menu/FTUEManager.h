#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

// The main menu's first-run guidance: the welcome panel's starting bonus, and the tutorial
// panels and arrows, shown on the first main-menu start of an install only. The stored
// "FirstTime" marker goes to -1 the first time they are shown.
class FTUEManager : public Component {
  public:
    static InstanceSlot<FTUEManager> instance;

    std::vector<GameObject*> tutorialPanel;
    // Entries 1 and 2 are also moved by the main menu and the modes panel.
    std::vector<GameObject*> tutorialArrow;
    GameObject* welcomePanel = nullptr;
    std::string _FirstTime = "FirstTime";

    // Setting it stores false whatever the value given.
    bool IsTutorial() const { return isTutorial_; }
    void setIsTutorial(bool) { isTutorial_ = false; }

    void RefreshTutorialObjects();
    // The welcome panel's continue button.
    void btn_Continue();

  protected:
    void awake() override;
    void start() override { RefreshTutorialObjects(); }

  private:
    void showTutorialObjects(bool shown);

    bool isTutorial_ = false;
};

}  // namespace nm
