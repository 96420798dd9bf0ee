#pragma once

#include <string>

#include "platform/Component.h"

namespace nm {

// The cross-promotion panel: shown when its scene starts (once per run with `isShowOnce`), its
// buttons open a promoted app's store page.
class UTMManager : public Component {
  public:
    bool isShowOnce = true;
    GameObject* CrossPromotionPanel = nullptr;
    static bool hasShown;

    void UTM(const std::string& CossPromoPackageName);
    void CloseUTMCrossPromotion();

  protected:
    void start() override;
};

}  // namespace nm
