#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

enum class TextAlign { Left, Center, Right };

// A label. Font size is in reference-resolution pixels (see CanvasScaler).
class Text : public Component {
  public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 32;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // Breaks lines at spaces so that each fits the rect's width; otherwise only '\n' breaks.
    bool wrap = false;
    std::string material;
    // Whether it takes pointer hits (and so blocks what lies under it).
    bool raycastTarget = true;

  private:
    std::string text_;
};

}  // namespace nm
