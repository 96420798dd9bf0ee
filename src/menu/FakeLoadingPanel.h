#pragma once

#include "platform/Component.h"

namespace nm {

class Image;
class Text;

// Prints the percentage of a fill bar that something else fills.
class FakeLoadingPanel : public Component {
  public:
    Image* fillBar = nullptr;
    Text* percentText = nullptr;

    void killThis();

  protected:
    void update() override;
};

}  // namespace nm
