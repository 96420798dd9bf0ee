#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nm {

enum class RunMode { Game, Sim, Events, Soak };

// The longest stretch the simulated clock is asked to run (over eleven days of game time) and
// the most frames a simulated second may have: past them a run would take days, or cut its
// frames to nothing.
constexpr double kMaxSimulatedSeconds = 1'000'000;
constexpr double kMaxSimulatedFps = 1000;

// What the program was asked to do. `error` is empty when the line was good; otherwise it names
// the bad argument and nothing else may run.
struct CommandLine {
    RunMode mode = RunMode::Game;
    bool help = false;
    bool version = false;
    std::string error;

    // Both modes: a store file instead of the default (game) or of a fresh in-memory store (sim).
    std::optional<std::filesystem::path> prefsFile;
    // Both modes: settings of the simulated ad networks instead of their defaults.
    std::optional<std::filesystem::path> adsFile;
    // Both modes: a PNG of the frame `screenshotAt` seconds into the run (game) or of the frame
    // after the run (sim), drawn offscreen; the game then runs on a simulated clock and ends
    // after the shot.
    std::optional<std::filesystem::path> screenshotFile;
    // Both modes: every frame's wall time by phase as CSV; the worst frames print at the end.
    std::optional<std::filesystem::path> frameTimesFile;
    // Window or screenshot size in pixels; `sizeGiven` when --size said so.
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;

    // The game: run with no window even where a display could be opened; without it, a game
    // that finds no display stops.
    bool headless = false;

    // The game: service addresses, from the options or else NEARMISS_REMOTE_CONFIG and
    // NEARMISS_ANALYTICS; empty when neither says.
    std::string remoteConfigUrl;
    std::string analyticsUrl;

    // The game, with a screenshot only.
    std::optional<double> screenshotAt;

    // The simulator.
    std::optional<double> seconds;
    double fps = 60.0;
    std::optional<std::filesystem::path> traceFile;
    std::optional<std::filesystem::path> scriptFile;
    // Analytics into a durable queue at this file, as the game keeps them, instead of the trace.
    std::optional<std::filesystem::path> analyticsQueueFile;
    // A bot drives the player's car in every gameplay scene.
    bool autopilot = false;
    // The main menu offers its debug actions.
    bool debug = false;
    // With the autopilot: plays the campaign levels `firstLevel` to `lastLevel` one after another
    // in vehicle `vehicle` and prints a table of them.
    bool campaign = false;
    int firstLevel = 1;
    int lastLevel = 60;
    int vehicle = 1;

    // The soak: sessions played, how many of them a hard kill ends, and the seed of everything
    // random in it.
    long soakSessions = 2000;
    long soakKills = 200;
    uint64_t soakSeed = 1;
};

// Looks up an environment variable; tests pass their own.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> systemEnvironment(const char* name);

// `args` excludes the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const EnvironmentLookup& environment = systemEnvironment);
std::string commandLineUsage();

}  // namespace nm
