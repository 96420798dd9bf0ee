#pragma once

#include "platform/Component.h"

namespace nm {

class Button;

// Keeps one mode button unusable, with a notice in its place, until more than four levels are
// completed ("levelCompleted"); checked whenever its object is shown.
class ModeHandler : public Component {
  public:
    static constexpr int kLevelsNeeded = 4;

    Button* modeBtn = nullptr;
    GameObject* textImage = nullptr;

  protected:
    void onEnable() override;
};

}  // namespace nm
