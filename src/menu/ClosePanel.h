#pragma once

#include "platform/Component.h"

namespace nm {

// Marks a panel's close control; it does nothing of its own.
class ClosePanel : public Component {};

}  // namespace nm
