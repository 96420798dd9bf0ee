#include <gtest/gtest.h>

#include <csignal>
#include <sstream>

#include "app/GameApp.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"

namespace nm {
namespace {

// Ends the run after a few frames, by the game's own quit or by a signal to the process.
struct Stopper : Component {
    int signal = 0;
    int frames = 0;
    void update() override {
        if (++frames < 3) return;
        if (signal) {
            std::raise(signal);
        } else {
            engine().requestQuit();
        }
    }
    void onApplicationQuit() override {
        Debug::log("quit after " + std::to_string(frames) + " frames, memory " +
                   std::to_string(Device::current().systemMemoryMB));
    }
};

struct AppRun {
    int code = 0;
    std::string out;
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
    EXPECT_EQ(runApp({"--screenshot", "shot.png"}, 0).location.kind, StoreLocation::Kind::Memory);
    AppRun chosen = runApp({"--screenshot", "shot.png", "--prefs", "chosen.db"}, 0);
    EXPECT_EQ(chosen.location.kind, StoreLocation::Kind::File);
    EXPECT_EQ(chosen.location.file, std::filesystem::path("chosen.db"));
}

TEST(GameApp, QuitsCleanlyOnSigintAndSigterm) {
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
