#include "app/GameApp.h"

#include <chrono>
#include <thread>

#include "app/AppAdNetworks.h"
#include "app/QuitSignal.h"
#include "app/RunServices.h"
#include "platform/Engine.h"

namespace nm {

GameApp::GameApp(const CommandLine& options, AppParts parts, std::ostream& out)
    : options_(options), parts_(std::move(parts)), out_(out) {}

int GameApp::run() {
    // First, so that a signal that comes during start-up still ends the run cleanly.
    const QuitSignal signal;
    std::string adsProblem;
    std::optional<SimulatedAdSettings> adSettings =
        AppAdNetworks::loadSettings(options_.adsFile, adsProblem);
    if (!adSettings) {
        out_ << "nearmiss: " << adsProblem << std::endl;
        return 2;
    }
    out_ << "Near Miss is running headless: no window backend yet" << std::endl;

    StoreLocation location{StoreLocation::Kind::GameDefault, {}};
    if (options_.prefsFile) location = {StoreLocation::Kind::File, *options_.prefsFile};
    std::unique_ptr<PrefStore> store = parts_.openStore(location);
    RealClock clock;
    // Before the engine, which it must outlive.
    AppAdNetworks ads(std::move(*adSettings));
    Engine engine(clock, *store);
    ads.attach(engine);
    engine.device().facts().systemMemoryMB = readSystemMemoryMB();
    const RunServices services(engine, {.simulated = false,
                                        .remoteConfigUrl = options_.remoteConfigUrl,
                                        .analyticsUrl = options_.analyticsUrl});

    parts_.registerScenes(engine);
    engine.scenes().loadScene(0);

    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!engine.quitRequested()) {
        if (signal.received()) {
            engine.requestQuit();
            break;
        }
        engine.frame();
        // The game may change its target frame rate (or leave it unset, 0 or -1) at any time.
        const int rate = engine.device().facts().targetFrameRate;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / (rate > 0 ? rate : kDefaultFrameRate)));
        nextFrame += period;
        const auto now = Clock::now();
        // After a long frame, start counting again rather than rushing to catch up.
        if (nextFrame < now) nextFrame = now;
        std::this_thread::sleep_until(nextFrame);
    }
    return 0;
}

}  // namespace nm
