#pragma once

#include "platform/Component.h"

namespace nm {

class BoxCollider;
struct ContactEvent;

// The finish line: the player's car leaving it clears the level, while the mission still runs
// (a ride level's finish may lie past the point where its distance already cleared it).
class LevelClearPoint : public Component {
  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void left(const ContactEvent& contact);
    BoxCollider* trigger_ = nullptr;
    int listener_ = 0;
};

}  // namespace nm
