/*
 * Runs GameApp in process, with its scene, preference store and window supplied by the test
 * through AppParts. runApp covers the runs that have no window: its scene holds one Stopper, which
 * ends the run from inside, and its opener notes which store was asked for. The hidden-window test
 * brings its own front end and a component that writes a journal, whose order is the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sstream>

#include "app/GameApp.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/Time.h"

namespace nm {
namespace {

// Ends the run after a few frames, by the game's own quit or by a signal to the process.
struct Stopper : Component {
    // Zero means the game's own quit; another value is raised as a signal.
    int signal = 0;
    int frames = 0;
    void update() override {
        if (++frames < 3) return;
        if (signal) {
            // raise returns after the handler has run, so the frame is finished normally. Under
            // the default action SIGINT or SIGTERM would end the test process here, so GameApp has
            // to have its handlers in place by this frame.
            std::raise(signal);
        } else {
            engine().requestQuit();
        }
    }
    void onApplicationQuit() override {
        // The tests search the log for this line; its absence shows that the scene did not run to
        // a quit.
        Debug::log("quit after " + std::to_string(frames) + " frames, memory " +
                   std::to_string(Device::current().systemMemoryMB));
    }
};

struct AppRun {
    int code = 0;
    std::string out;
    // Keeps its default value if the run ends before a store is opened.
    StoreLocation location;
};

AppRun runApp(const std::vector<std::string>& args, int signal) {
    AppRun run;
    const CommandLine options = parseCommandLine(args);
    AppParts parts{[signal](Engine& engine) {
                       engine.scenes().registerScene(0, "Stop", [signal](Engine& e) {
                           e.world().create("Stopper").addComponent<Stopper>().signal = signal;
                       });
                   },
                   [&run](const StoreLocation& location) -> std::unique_ptr<PrefStore> {
                       // Notes the request and answers with a memory store, so no run opens a save
                       // file, whatever `--prefs` says.
                       run.location = location;
                       return std::make_unique<MemoryPrefStore>();
                   },
                   {}};
    std::ostringstream out;
    run.code = GameApp(options, parts, out).run();
    run.out = out.str();
    return run;
}

TEST(GameApp, RunsHeadlessWhenAskedAndStopsWhenTheGameQuits) {
    LogCapture log;
    AppRun run = runApp({"--headless"}, 0);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "Near Miss is running headless, as asked\n");
    EXPECT_EQ(run.location.kind, StoreLocation::Kind::GameDefault);
    EXPECT_TRUE(
        log.contains("quit after 3 frames, memory " + std::to_string(readSystemMemoryMB())));
}

TEST(GameApp, WithoutAWindowItSaysSoOnceAndStops) {
    LogCapture log;
    AppRun run = runApp({}, 0);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out,
              "nearmiss: cannot open a window (no window backend); use --headless to run "
              "without one\n");
    EXPECT_FALSE(
        log.contains("quit after 3 frames, memory " + std::to_string(readSystemMemoryMB())));
}

TEST(GameApp, AScreenshotLeavesThePlayersSaveAlone) {
    // Looks at the location alone, not at the exit code or a picture. Without `--prefs` the save
    // is kept in memory; a file named outright still wins.
    EXPECT_EQ(runApp({"--screenshot", "shot.png"}, 0).location.kind, StoreLocation::Kind::Memory);
    AppRun chosen = runApp({"--screenshot", "shot.png", "--prefs", "chosen.db"}, 0);
    EXPECT_EQ(chosen.location.kind, StoreLocation::Kind::File);
    EXPECT_EQ(chosen.location.file, std::filesystem::path("chosen.db"));
}

// A window that the player hides after its second frame and shows again 0.3 s later.
class HidingWindow : public FrontEnd {
  public:
    explicit HidingWindow(Engine& engine) : engine_(engine) {}
    std::string description() const override { return "a hiding window"; }
    void pollEvents() override {
        // hidden_ limits the hiding to once. In the same call the check below may see the
        // background already, but hardly any time has passed, so the return is left to later
        // calls: the loop has to go on polling while hidden.
        if (engine_.time().frameCount == 2 && !engine_.inBackground() && !hidden_) {
            hidden_ = true;
            hiddenAt_ = std::chrono::steady_clock::now();
            engine_.sendBackground();
        }
        if (engine_.inBackground() &&
            std::chrono::steady_clock::now() - hiddenAt_ > std::chrono::milliseconds(300)) {
            engine_.sendForeground();
        }
    }
    void captureNextFrame(std::filesystem::path) override {}
    std::string captureProblem() const override { return {}; }

  private:
    Engine& engine_;
    bool hidden_ = false;
    std::chrono::steady_clock::time_point hiddenAt_;
};

// Writes down each frame's real delta and the notifications, and quits after five frames.
struct FrameLog : Component {
    std::vector<std::string>* journal = nullptr;
    void update() override {
        // The window stays hidden for 0.3 s and the mark is set above 0.2 s, so hidden time that
        // leaked into the delta of frame 3 would show as "after a jump".
        journal->push_back("frame " + std::to_string(engine().time().frameCount) +
                           (Time::unscaledDeltaTime() > 0.2 ? " after a jump" : ""));
        if (engine().time().frameCount >= 5) engine().requestQuit();
    }
    void onApplicationPause(bool paused) override {
        journal->push_back(paused ? "background" : "foreground");
    }
};

TEST(GameApp, AHiddenWindowRunsNoFramesAndTheClockDoesNotJumpOnTheReturn) {
    std::vector<std::string> journal;
    AppParts parts{[&journal](Engine& engine) {
                       engine.scenes().registerScene(0, "Log", [&journal](Engine& e) {
                           e.world().create("FrameLog").addComponent<FrameLog>().journal = &journal;
                       });
                   },
                   [](const StoreLocation&) -> std::unique_ptr<PrefStore> {
                       return std::make_unique<MemoryPrefStore>();
                   },
                   [](Engine& engine, const FrontEndSettings&, std::string&) {
                       return std::make_unique<HidingWindow>(engine);
                   }};
    // No arguments, so the run takes the window path and gets its front end from the factory
    // above.
    const CommandLine options = parseCommandLine({});
    std::ostringstream out;
    EXPECT_EQ(GameApp(options, parts, out).run(), 0);
    // Frame 1 builds the scene; its components run from frame 2.
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 2", "background", "foreground", "frame 3",
                                                 "frame 4", "frame 5"}));
}

TEST(GameApp, QuitsCleanlyOnSigintAndSigterm) {
    // Both runs share this process, so a quit request left over from SIGINT would cut the SIGTERM
    // run short of its 3 frames.
    for (int signal : {SIGINT, SIGTERM}) {
        LogCapture log;
        AppRun run = runApp({"--headless", "--prefs", "chosen.db"}, signal);
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(
            log.contains("quit after 3 frames, memory " + std::to_string(readSystemMemoryMB())))
            << signal;
        EXPECT_EQ(run.location.kind, StoreLocation::Kind::File);
        EXPECT_EQ(run.location.file, std::filesystem::path("chosen.db"));
    }
}

}  // namespace
}  // namespace nm
