/*
 * Plays one headless session of the app. The constructor only registers commands; their actions
 * look at `ads_`, `services_` and `frontEnd_` when they run, because run() fills these members
 * later. run() loads the script and checks its files, builds the engine with its services, then
 * plays the campaign, the script and any extra seconds in that order. All checks land in one
 * ScriptContext, whose failures decide the exit code. Engine, clock, store and context are locals
 * of run(), so `services_` and `frontEnd_` are cleared before it returns.
 */
#include "app/Simulator.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AdScriptCommands.h"
#include "app/AdSdkTrace.h"
#include "app/AnalyticsCommands.h"
#include "app/AutopilotCampaign.h"
#include "app/AutopilotDriver.h"
#include "app/ClockCommands.h"
#include "app/ConfigCommands.h"
#include "app/DrivingCommands.h"
#include "app/FrameTimesFile.h"
#include "app/RunServices.h"
#include "app/ScriptError.h"
#include "app/TraceFeed.h"
#include "app/TraceFile.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/ui/RectLayout.h"

namespace nm {

// `options`, `out` and `err` are kept by reference and must outlive the Simulator.
Simulator::Simulator(const CommandLine& options, AppParts parts, std::ostream& out,
                     std::ostream& err)
    : options_(options), parts_(std::move(parts)), out_(out), err_(err) {
    // Passed as a call and not as a reference: `ads_` is still null here, and run() makes a new
    // object each time.
    addAdScriptCommands(runner_, [this]() -> SimulatedAdNetworks& { return ads_->simulated(); });
    addConfigCommands(runner_,
                      [this] { return services_ ? services_->scriptedRemoteConfig() : nullptr; });
    addAnalyticsCommands(runner_,
                         [this] { return services_ ? services_->recordedAnalytics() : nullptr; });
    addDrivingCommands(runner_);
    addClockCommands(runner_);
    // The arguments are read while the script loads, so a bad one stops the script early; the
    // picture is taken when the action runs. The action keeps its own copy of `file`, as the
    // parser's local is gone by then.
    runner_.addCommand("screenshot", [this](ScriptArgs& args) -> ScriptRunner::Action {
        const std::filesystem::path file = args.name("FILE");
        args.finish();
        return [this, file](ScriptContext& c) {
            const std::string problem = screenshot(c, file);
            c.expect(problem.empty(), "screenshot " + file.string(), problem);
        };
    });
    runner_.addCommand("where", [this](ScriptArgs& args) -> ScriptRunner::Action {
        std::string name = args.name("NAME");
        args.finish();
        return [this, name](ScriptContext& c) { where(c, name); };
    });
}

// When findOne gives null, nothing is printed and this method adds no pass or failure of its own.
void Simulator::where(ScriptContext& context, const std::string& name) {
    GameObject* object = context.findOne(name);
    if (!object) return;
    // At the --size a window of the same size lays the object out at, so that a driver of the
    // window can click it there.
    const Vec2 screen{static_cast<float>(options_.width), static_cast<float>(options_.height)};
    const std::optional<UiRect> rect = RectLayout::screenRect(*object, screen);
    if (!rect) {
        context.fail(name + " to be a UI object", "no rect");
    } else if (!object->activeInHierarchy()) {
        context.fail(name + " to be active", "inactive");
    } else {
        // Rounded to whole pixels: x 100 with width 51 has its centre at 125.5 and prints 126.
        context.out() << "where " << name << ' ' << std::lround(rect->x + rect->width / 2) << ' '
                      << std::lround(rect->y + rect->height / 2) << '\n';
        context.pass();
    }
}

// The front end is kept after the first picture and used again for later ones. If opening fails,
// `frontEnd_` stays null, so the next call tries once more.
std::string Simulator::screenshot(ScriptContext& context, const std::filesystem::path& file) {
    if (context.engine().quitRequested()) return "the app has quit";
    if (context.inBackground()) return "the app is in the background";
    if (!frontEnd_) {
        if (!parts_.openFrontEnd) return "no front end to draw with";
        FrontEndSettings settings;
        settings.kind = FrontEndSettings::Kind::Offscreen;
        settings.width = options_.width;
        settings.height = options_.height;
        std::string problem;
        frontEnd_ = parts_.openFrontEnd(context.engine(), settings, problem);
        if (!frontEnd_) return problem;
    }
    // The request must come before the frame, since it is the next frame that gets captured. Each
    // screenshot therefore also moves the app on by one frame.
    frontEnd_->captureNextFrame(file);
    context.runFrames(1);
    return frontEnd_->captureProblem();
}

// Returns 2 when an input cannot be used, else 1 or 0 by the failures counted. The locals go in
// reverse order, so the engine is destroyed before the clock and the store it was given.
int Simulator::run() {
    if (options_.scriptFile) {
        try {
            runner_.loadFile(*options_.scriptFile);
        } catch (const ScriptError& e) {
            err_ << "nearmiss sim: " << e.what() << '\n';
            return 2;
        }
    }
    std::optional<TraceFile> trace;
    if (options_.traceFile) {
        trace.emplace(*options_.traceFile);
        if (!trace->isOpen()) {
            err_ << "nearmiss sim: cannot write trace file " << options_.traceFile->string() << ": "
                 << trace->problem() << '\n';
            return 2;
        }
    }

    std::string adsProblem;
    std::optional<SimulatedAdSettings> adSettings =
        AppAdNetworks::loadSettings(options_.adsFile, adsProblem);
    if (!adSettings) {
        err_ << "nearmiss sim: " << adsProblem << '\n';
        return 2;
    }

    StoreLocation location;
    if (options_.prefsFile) location = {StoreLocation::Kind::File, *options_.prefsFile};
    // The store opens before the engine, so before the trace and the script can hear its
    // lines: they are held, and written once both listen.
    std::vector<std::pair<LogLevel, std::string>> openingLines;
    Debug::Sink previousSink =
        Debug::setSink([&openingLines](LogLevel level, std::string_view line) {
            openingLines.emplace_back(level, line);
        });
    std::unique_ptr<PrefStore> store = parts_.openStore(location);
    // Put back straight after the store has opened, because the temporary sink holds a reference
    // to the local `openingLines`.
    Debug::setSink(std::move(previousSink));
    ManualClock clock;
    ads_ = std::make_unique<AppAdNetworks>(std::move(*adSettings));
    Engine engine(clock, *store);
    // Headless and often unattended: a link goes to the log, and no browser starts.
    engine.device().setLinkOpener([](const std::string& url) {
        Debug::log("Link not opened in the simulator: " + url);
        return true;
    });
    FrameTimesFile frameTimes(options_.frameTimesFile, out_);
    // The engine exists by now, but no scene has loaded and no frame has run, so this can still
    // end with 2 like the checks above.
    if (!frameTimes.problem().empty()) {
        err_ << "nearmiss sim: " << frameTimes.problem() << '\n';
        return 2;
    }
    frameTimes.attach(engine);
    // The device's date moves with the simulated clock, from today until a script sets it.
    engine.wallClock().set(engine.wallClock().now());
    // Draws repeat from run to run, so a script can expect what a wheel pays.
    engine.random().seed(1);
    RunServices services(engine, {.simulated = true,
                                  .remoteConfigUrl = options_.remoteConfigUrl,
                                  .analyticsUrl = {},
                                  .analyticsQueueFile = options_.analyticsQueueFile,
                                  .debugActions = options_.debug});
    services_ = &services;
    // Filled only with a trace file, and before `attach`, so that ad calls made while attaching
    // find the listeners in place. Declared after `engine`, both are destroyed before it.
    std::optional<TraceFeed> feed;
    std::optional<AdSdkTrace> adTrace;
    if (trace) {
        feed.emplace(engine);
        adTrace.emplace(ads_->simulated());
    }
    ads_->attach(engine);
    ScriptContext context(engine, clock, 1.0 / options_.fps, out_);
    for (const auto& [level, line] : openingLines) Debug::write(level, line);

    parts_.registerScenes(engine);
    // Installed before scene 0 loads, so the driver is in place from the first scene on.
    if (options_.autopilot) AutopilotDriver::install(engine);
    engine.scenes().loadScene(0);
    // A frame of no time builds scene 0, so the script starts on it at game time 0.
    engine.frame();

    // The whole campaign counts as one check in the common tally. The script runs after it and
    // meets the app as the campaign left it.
    if (options_.campaign) {
        AutopilotCampaign campaign(
            context, {options_.firstLevel, options_.lastLevel, options_.vehicle}, out_);
        const bool allCleared = campaign.play();
        context.expect(allCleared, "every level cleared", "a level not cleared");
    }
    runner_.run(context);
    // With `--seconds 5` the app runs 5 s more after the script; with a script alone it stops
    // there; with neither it runs kDefaultSeconds. An app that has quit, or a campaign run, gets
    // no extra time.
    if (!engine.quitRequested() && !options_.campaign) {
        if (options_.seconds) {
            context.advance(*options_.seconds);
        } else if (!runner_.loaded()) {
            context.advance(kDefaultSeconds);
        }
    }
    if (options_.screenshotFile) {
        const std::string problem = screenshot(context, *options_.screenshotFile);
        context.expect(problem.empty(), "screenshot " + options_.screenshotFile->string(), problem);
    }
    // Dropped while the engine it was opened on still lives; as a member it would otherwise
    // outlast it.
    frontEnd_.reset();
    services_ = nullptr;
    // Comes ahead of the summary, which has to be the last line of the output.
    frameTimes.finish();
    context.writeSummary();
    return context.failed() > 0 ? 1 : 0;
}

}  // namespace nm
