#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"
#include "rewards/MenuCalls.h"

namespace nm {

class GameObject;
class Image;
class Text;

// The store's three tabs, and at the menu's start whether it was entered through the
// next-level route (then the garage opens and the daily calendar stays closed).
class StoreManager : public Component {
  public:
    static InstanceSlot<StoreManager> instance;

    GameObject* GoldOffers = nullptr;
    GameObject* CashOffers = nullptr;
    GameObject* BundleOffers = nullptr;
    Image* GoldButton = nullptr;
    Image* CashButton = nullptr;
    Image* BundleButton = nullptr;
    Text* GoldButtonText = nullptr;
    Text* CashButtonText = nullptr;
    Text* BundleButtonText = nullptr;
    std::string UnselectedSprite;
    std::string SelectedSprite;
    Color BlueColor{0.16f, 0.45f, 0.9f, 1.0f};
    // Set at the menu's start when it was entered through the next-level route.
    static bool nextadcheckdailyreward;
    MenuCalls menu;

    void ShowGoldOffers();
    void ShowCashOffers();
    void ShowBundleOffers();

  protected:
    void awake() override;
    void start() override;

  private:
    void resetTabs();
    void select(GameObject* page, Image* tab, Text* label);
};

}  // namespace nm
