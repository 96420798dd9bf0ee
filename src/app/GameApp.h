#pragma once

#include <chrono>
#include <ostream>

#include "ads/sdk/SimulatedAdSettings.h"
#include "app/AppParts.h"
#include "app/CommandLine.h"

namespace nm {

class Engine;
class FrontEnd;
class QuitSignal;

// `nearmiss`: the app on the real clock, one frame per tick of the target frame rate, until
// the game quits, the window closes or the process gets SIGINT or SIGTERM. Its first line says
// where it runs: in a window, or headless when no front end can be opened. With a screenshot
// asked for it runs on a simulated clock instead, draws that one frame offscreen and ends.
class GameApp {
  public:
    GameApp(const CommandLine& options, AppParts parts, std::ostream& out);

    // 0; 1 when no window can be opened (and --headless was not given) or a screenshot could
    // not be made; 2 when the ad settings cannot be used.
    int run();

  private:
    static constexpr int kDefaultFrameRate = 60;
    static constexpr std::chrono::milliseconds kBackgroundPoll{100};

    int runScreenshot(SimulatedAdSettings adSettings, const QuitSignal& signal);
    // The store of --prefs, else one of `fallback`.
    std::unique_ptr<PrefStore> openStore(StoreLocation::Kind fallback);
    std::unique_ptr<FrontEnd> openFrontEnd(Engine& engine, FrontEndSettings::Kind kind,
                                           std::string& problem);

    const CommandLine& options_;
    AppParts parts_;
    std::ostream& out_;
};

}  // namespace nm
