#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace nm {

class Button;
class Image;
class Text;

// Gives labels and decorations one material and lets touches pass through them to the
// buttons, which alone take them.
class AssignMaterialToUIElements : public Component {
  public:
    std::vector<Text*> Texts;
    std::vector<Image*> Images;
    std::vector<Button*> Buttons;
    std::string UIDefaultMaterial;

  protected:
    void start() override { assign(); }
    void update() override { assign(); }

  private:
    void assign();
};

}  // namespace nm
