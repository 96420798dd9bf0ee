#pragma once

#include "platform/Component.h"

namespace nm {

// Turns crash reporting on once its dependencies are confirmed.
class CrashReportingStarter : public Component {
  protected:
    void start() override;
};

}  // namespace nm
