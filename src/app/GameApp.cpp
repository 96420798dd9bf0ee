#include "app/GameApp.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/AppAdNetworks.h"
#include "app/FrameTimesFile.h"
#include "app/QuitSignal.h"
#include "app/RunServices.h"
#include "platform/Engine.h"

namespace nm {

GameApp::GameApp(const CommandLine& options, AppParts parts, std::ostream& out)
    : options_(options), parts_(std::move(parts)), out_(out) {}

std::unique_ptr<PrefStore> GameApp::openStore(StoreLocation::Kind fallback) {
    StoreLocation location{fallback, {}};
    if (options_.prefsFile) location = {StoreLocation::Kind::File, *options_.prefsFile};
    return parts_.openStore(location);
}

std::unique_ptr<FrontEnd> GameApp::openFrontEnd(Engine& engine, FrontEndSettings::Kind kind,
                                                std::string& problem) {
    if (!parts_.openFrontEnd) {
        problem = "no window backend";
        return nullptr;
    }
    FrontEndSettings settings;
    settings.kind = kind;
    settings.width = options_.width;
    settings.height = options_.height;
    return parts_.openFrontEnd(engine, settings, problem);
}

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
    if (options_.screenshotFile) return runScreenshot(std::move(*adSettings), signal);

    std::unique_ptr<PrefStore> store = openStore(StoreLocation::Kind::GameDefault);
    RealClock clock;
    // Before the engine, which it must outlive.
    AppAdNetworks ads(std::move(*adSettings));
    Engine engine(clock, *store);
    FrameTimesFile frameTimes(options_.frameTimesFile, out_);
    if (!frameTimes.problem().empty()) {
        out_ << "nearmiss: " << frameTimes.problem() << std::endl;
        return 2;
    }
    frameTimes.attach(engine);
    ads.attach(engine);
    engine.device().facts().systemMemoryMB = readSystemMemoryMB();
    DeviceFacts::Display& display = engine.device().facts().display;
    display.windowWidth = options_.width;
    display.windowHeight = options_.height;
    display.sizeForThisRun = options_.sizeGiven;
    const RunServices services(engine, {.simulated = false,
                                        .remoteConfigUrl = options_.remoteConfigUrl,
                                        .analyticsUrl = options_.analyticsUrl,
                                        .debugActions = options_.debug});
    std::unique_ptr<FrontEnd> frontEnd;
    if (options_.headless) {
        out_ << "Near Miss is running headless, as asked" << std::endl;
    } else {
        std::string problem;
        frontEnd = openFrontEnd(engine, FrontEndSettings::Kind::Window, problem);
        if (!frontEnd) {
            out_ << "nearmiss: cannot open a window (" << problem
                 << "); use --headless to run without one" << std::endl;
            return 1;
        }
        out_ << "Near Miss is running: " << frontEnd->description() << std::endl;
    }

    parts_.registerScenes(engine);
    engine.scenes().loadScene(0);

    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!engine.quitRequested()) {
        if (signal.received()) {
            engine.requestQuit();
            break;
        }
        if (frontEnd) frontEnd->pollEvents();
        // Off screen the game stands still, as on a phone; only the window's events are read.
        if (engine.inBackground()) {
            std::this_thread::sleep_for(kBackgroundPoll);
            nextFrame = Clock::now();
            continue;
        }
        engine.frame();
        // The game may change its target frame rate (or leave it unset, 0 or -1) at any time.
        // With vsync on, presenting the frame has already waited for the display.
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

int GameApp::runScreenshot(SimulatedAdSettings adSettings, const QuitSignal& signal) {
    // A picture of the game must not count as a play of the player's own save.
    std::unique_ptr<PrefStore> store = openStore(StoreLocation::Kind::Memory);
    ManualClock clock;
    AppAdNetworks ads(std::move(adSettings));
    Engine engine(clock, *store);
    FrameTimesFile frameTimes(options_.frameTimesFile, out_);
    if (!frameTimes.problem().empty()) {
        out_ << "nearmiss: " << frameTimes.problem() << std::endl;
        return 2;
    }
    frameTimes.attach(engine);
    ads.attach(engine);
    engine.device().facts().systemMemoryMB = readSystemMemoryMB();
    // A simulated clock talks to no server: the scripted configuration, analytics kept in memory.
    const RunServices services(engine, {.simulated = true,
                                        .remoteConfigUrl = options_.remoteConfigUrl,
                                        .analyticsUrl = {},
                                        .debugActions = options_.debug});
    std::string problem;
    const std::unique_ptr<FrontEnd> frontEnd =
        openFrontEnd(engine, FrontEndSettings::Kind::Offscreen, problem);
    const std::string file = options_.screenshotFile->string();
    if (!frontEnd) {
        out_ << "Screenshot " << file << " not written: " << problem << std::endl;
        return 1;
    }

    parts_.registerScenes(engine);
    engine.scenes().loadScene(0);
    // A frame of no time builds scene 0; the shot is the frame that ends at the asked time, and
    // at the earliest the first frame the scene draws in.
    engine.frame();
    const double frameSeconds = 1.0 / kDefaultFrameRate;
    const long frames =
        std::max(1L, std::lround(options_.screenshotAt.value_or(0.0) / frameSeconds));
    for (long i = 1; i < frames && !engine.quitRequested() && !signal.received(); ++i) {
        clock.advance(frameSeconds);
        engine.frame();
    }
    if (signal.received()) {
        out_ << "Screenshot " << file << " not written: interrupted" << std::endl;
        return 1;
    }
    if (engine.quitRequested()) {
        out_ << "Screenshot " << file << " not written: the game quit first" << std::endl;
        return 1;
    }
    frontEnd->captureNextFrame(*options_.screenshotFile);
    clock.advance(frameSeconds);
    engine.frame();
    if (!frontEnd->captureProblem().empty()) {
        out_ << "Screenshot " << file << " not written: " << frontEnd->captureProblem()
             << std::endl;
        return 1;
    }
    out_ << "Screenshot " << file << " written at " << clock.seconds() << " s" << std::endl;
    return 0;
}

}  // namespace nm
