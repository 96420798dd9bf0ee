#pragma once

#include <ostream>

#include "app/AppParts.h"
#include "app/CommandLine.h"

namespace nm {

// `nearmiss`: the app on the real clock, one frame per tick of the target frame rate, until
// the game quits or the process gets SIGINT or SIGTERM. Headless until a window backend exists,
// and says so on its first line.
class GameApp {
  public:
    GameApp(const CommandLine& options, AppParts parts, std::ostream& out);

    int run();

  private:
    static constexpr int kDefaultFrameRate = 60;

    const CommandLine& options_;
    AppParts parts_;
    std::ostream& out_;
};

}  // namespace nm
