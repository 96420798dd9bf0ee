/*
 * Runs the whole simulator against a loopback HTTP server to show that simulated time waits for a
 * real fetch. simulate() writes the script to a temporary file, parses a command line that names
 * it and the URL, runs a scene holding one RemoteConfigManager, and returns everything printed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LoopbackServer.h"
#include "TempDirectory.h"
#include "app/CommandLine.h"
#include "app/PrefStoreOpener.h"
#include "app/Simulator.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

// The manager fetches 1 s after start; its answer is applied two frames after the fetch.
std::string simulate(const std::string& url, const std::string& script) {
    test::TempDirectory dir;
    const std::string file = dir.file("s.nms");
    std::ofstream(file) << script;
    const CommandLine options = parseCommandLine({"sim", "--remote-config", url, "--script", file});
    EXPECT_EQ(options.error, "");
    const auto scenes = [](Engine& engine) {
        engine.scenes().registerScene(0, "Config", [](Engine& e) {
            e.world().create("RemoteConfig").addComponent<RemoteConfigManager>();
        });
    };
    std::ostringstream out;
    std::ostringstream err;
    const LogCapture quiet;
    Simulator(options, AppParts{scenes, openPrefStore, {}}, out, err).run();
    // Error text is joined to the output, so the exact comparison in the test fails if any
    // appears.
    return out.str() + err.str();
}

// The script stops at 0.9 + 0.15 = 1.05 s, only 0.05 s after the fetch begins, yet the reply takes
// 300 ms of real time. If the clock ran on meanwhile, autoad would still be "120" at the second
// check.
TEST(SimulatedRemoteConfig, TheClockStandsStillWhileAFetchIsInFlight) {
    LoopbackServer server([](const LoopbackServer::Request&) {
        return LoopbackServer::Response::after(300ms, R"({"autoad":"30","OnNextAd":"3"})");
    });
    const std::string script =
        "advance 0.9\n"
        "expect config autoad \"120\"\n"
        "advance 0.15\n"
        "expect config autoad \"30\"\n"
        "expect config OnNextAd \"3\"\n";
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(simulate(server.url("/rc"), script), "3 passed, 0 failed\n") << "run " << run;
    }
    // One request per run: the second run fetched for itself.
    EXPECT_EQ(server.requestCount(), 2);
}

}  // namespace
}  // namespace nm
