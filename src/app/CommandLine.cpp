/*
 * Turns the program's arguments into a `CommandLine`, or into one error message, and builds the
 * usage text from the same tables. `parseCommandLine` picks the mode from the first argument,
 * looks each option up in the table, checks that the mode accepts it and lets its `apply` function
 * store the value. Rules between options are checked once all are read, and environment variables
 * come last, for options not given. The first problem ends the parse and leaves earlier fields
 * set, so a caller must look at `error` before using the rest.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

#include "app/MessageText.h"
#include "platform/FrameClock.h"
#include "platform/services/HttpClient.h"

namespace nm {
namespace {

// Which runs accept an option, as a set of bits.
enum ModeBit : unsigned { kGame = 1u << 0, kSim = 1u << 1, kEvents = 1u << 2, kSoak = 1u << 3 };

unsigned bitOf(RunMode mode) {
    switch (mode) {
        case RunMode::Sim:
            return kSim;
        case RunMode::Events:
            return kEvents;
        case RunMode::Soak:
            return kSoak;
        case RunMode::Game:
            break;
    }
    return kGame;
}

struct Command {
    std::string_view name;  // empty: the game itself
    RunMode mode;
    std::string_view summary;
};

// Row order is the order of the usage text. `commandName` searches by mode, so a mode needs its
// row here to get its own name.
constexpr Command kCommands[] = {
    {"", RunMode::Game, "Runs the game."},
    {"sim", RunMode::Sim,
     "Runs the game headless on a simulated clock, as fast as the machine allows."},
    {"events", RunMode::Events, "Prints the stored analytics events as JSON lines."},
    {"soak", RunMode::Soak,
     "Plays random simulated sessions with hard kills and checks the game's invariants."},
};

// Stores a value; returns what is wrong with it, or nothing.
using Apply = std::string (*)(CommandLine&, std::string_view value);

// One row drives the parser, the mode check, the environment fallback and the usage text, so a new
// option needs only a row in `options()` and a field to store into.
struct Option {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    unsigned modes;
    Apply apply;
    std::string_view help;
    const char* environment = nullptr;  // consulted when the option is not given
};

// The whole text must be one finite number: "2.5" passes, while "2.5s" leaves `ptr` short of `end`
// and an empty text gives an error code.
std::optional<double> parseNumber(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // `from_chars` also reads "inf" and "nan"; a nan would slip through the callers' range checks,
    // because its comparisons with `<` and `>` are false.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A number of simulated seconds, or what is wrong with it.
std::string parseSeconds(std::optional<double>& field, std::string_view value) {
    auto n = parseNumber(value);
    if (!n || *n < 0.0 || *n > kMaxSimulatedSeconds) {
        return "expected a number of seconds from 0 to " +
               std::to_string(static_cast<long>(kMaxSimulatedSeconds));
    }
    field = *n;
    return {};
}

std::string storePath(std::optional<std::filesystem::path>& field, std::string_view value) {
    if (value.empty()) return "expected a file name";
    field = std::filesystem::path(value);
    return {};
}

// WIDTHxHEIGHT, each side within what a screen or a PNG frame can reasonably be.
std::string parseSize(CommandLine& c, std::string_view value) {
    constexpr int kMin = 64;
    constexpr int kMax = 8192;
    const std::string expected = "expected WIDTHxHEIGHT, each " + std::to_string(kMin) + " to " +
                                 std::to_string(kMax) + " pixels";
    // Splits at the first x: "1280x720" gives "1280" and "720". In "1280x720x2" the second part is
    // "720x2", which is refused below because the number ends before the part does.
    const size_t x = value.find('x');
    if (x == std::string_view::npos) return expected;
    int sides[2] = {0, 0};
    const std::string_view parts[2] = {value.substr(0, x), value.substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        auto [ptr, ec] = std::from_chars(parts[i].data(), end, sides[i]);
        if (parts[i].empty() || ec != std::errc() || ptr != end || sides[i] < kMin ||
            sides[i] > kMax) {
            return expected;
        }
    }
    // Stored only once both sides have passed, so a bad height does not leave a new width behind.
    c.width = sides[0];
    c.height = sides[1];
    c.sizeGiven = true;
    return {};
}

// A whole number from `low` to `high`, or what is wrong with it.
template <class T>
std::string parseWhole(T& field, std::string_view value, T low, T high) {
    // Reads into a local first, so a refused value leaves the field alone. A number too large for
    // `T` comes back as an error code, not a wrapped value, and an unsigned `T` takes no minus
    // sign, so "-1" cannot become a huge seed.
    T n = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, n);
    if (value.empty() || ec != std::errc() || ptr != end || n < low || n > high) {
        return "expected a whole number from " + std::to_string(low) + " to " +
               std::to_string(high);
    }
    field = n;
    return {};
}

constexpr long kMaxSoakSessions = 100'000'000;

// The messages of `parseLevels` and `--vehicle` spell out 60 and 8 themselves, as does the help of
// `--levels` with its 60, so a change to these limits must be made there too.
constexpr int kLevels = 60;
constexpr int kVehicles = 8;

// A-B, both campaign levels, A not after B.
std::string parseLevels(CommandLine& c, std::string_view value) {
    const std::string expected = "expected FIRST-LAST, levels from 1 to 60";
    // The first dash splits, so "5-12" gives 5 and 12, while "-3-9" has an empty first part and is
    // refused.
    const size_t dash = value.find('-');
    if (dash == std::string_view::npos) return expected;
    int levels[2] = {0, 0};
    const std::string_view parts[2] = {value.substr(0, dash), value.substr(dash + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        auto [ptr, ec] = std::from_chars(parts[i].data(), end, levels[i]);
        if (parts[i].empty() || ec != std::errc() || ptr != end || levels[i] < 1 ||
            levels[i] > kLevels)
            return expected;
    }
    if (levels[0] > levels[1]) return expected;
    c.firstLevel = levels[0];
    c.lastLevel = levels[1];
    return {};
}

// A URL is checked by the HTTP library: without it, that is what the player needs to hear.
std::string urlProblem(const char* expected) {
    // An empty reason means the library is there, so the URL itself is at fault and `expected`
    // says what would do.
    const std::string unavailable = HttpClient::unavailableReason();
    return unavailable.empty() ? expected : unavailable;
}

// Longer frames are cut by the frame clock, so game time would fall behind the simulated clock.
double minimumFps() {
    // One frame at this rate lasts `maxDelta`; a slower rate would exceed it.
    return 1.0 / FrameClockSettings{}.maxDelta;
}

const std::vector<Option>& options() {
    // Built on the first call and kept until the program ends, so pointers from `findOption` and
    // the names collected in `parseCommandLine` stay valid. The lambdas capture nothing, which
    // lets them convert to the plain function pointer `Apply`.
    static const std::vector<Option> table = {
        {"--prefs", "FILE", kGame | kSim,
         [](CommandLine& c, std::string_view v) { return storePath(c.prefsFile, v); },
         "preference store file (default: the game's own; for sim, a fresh in-memory one)"},
        {"--ads", "FILE", kGame | kSim,
         [](CommandLine& c, std::string_view v) { return storePath(c.adsFile, v); },
         "settings of the simulated ad networks, JSON (default: ads load in a few seconds and "
         "mostly fill)"},
        {"--remote-config", "URL", kGame | kSim,
         [](CommandLine& c, std::string_view v) {
             if (!HttpClient::isFetchableUrl(v)) {
                 return urlProblem("expected an http, https or file URL");
             }
             c.remoteConfigUrl = std::string(v);
             return std::string();
         },
         "remote configuration endpoint (or NEARMISS_REMOTE_CONFIG)", "NEARMISS_REMOTE_CONFIG"},
        {"--analytics", "URL", kGame,
         [](CommandLine& c, std::string_view v) {
             if (!HttpClient::isPostableUrl(v)) return urlProblem("expected an http or https URL");
             c.analyticsUrl = std::string(v);
             return std::string();
         },
         "analytics endpoint (or NEARMISS_ANALYTICS)", "NEARMISS_ANALYTICS"},
        {"--seconds", "N", kSim,
         [](CommandLine& c, std::string_view v) { return parseSeconds(c.seconds, v); },
         "seconds of game to run (after the script, if any; default 10 without a script)"},
        {"--fps", "N", kSim,
         [](CommandLine& c, std::string_view v) {
             auto n = parseNumber(v);
             if (!n || *n < minimumFps() || *n > kMaxSimulatedFps) {
                 return "expected frames per second from " +
                        std::to_string(static_cast<int>(minimumFps())) + " to " +
                        std::to_string(static_cast<int>(kMaxSimulatedFps));
             }
             c.fps = *n;
             return std::string();
         },
         "simulated frames per second (default 60)"},
        {"--trace", "FILE", kSim,
         [](CommandLine& c, std::string_view v) { return storePath(c.traceFile, v); },
         "write JSON lines of scene loads, preference writes and log lines"},
        {"--script", "FILE", kSim,
         [](CommandLine& c, std::string_view v) { return storePath(c.scriptFile, v); },
         "run a script of commands and expectations (see docs/sim.md)"},
        {"--analytics-queue", "FILE", kSim,
         [](CommandLine& c, std::string_view v) { return storePath(c.analyticsQueueFile, v); },
         "keep analytics events in a durable queue at FILE, as the game does, instead of the "
         "trace"},
        {"--autopilot", "", kSim,
         [](CommandLine& c, std::string_view) {
             c.autopilot = true;
             return std::string();
         },
         "a bot drives the player's car in every run (for balancing)"},
        {"--debug", "", kGame | kSim,
         [](CommandLine& c, std::string_view) {
             c.debug = true;
             return std::string();
         },
         "the main menu offers its debug actions (they can delete the whole profile)"},
        {"--campaign", "", kSim,
         [](CommandLine& c, std::string_view) {
             c.campaign = true;
             return std::string();
         },
         "with --autopilot: play campaign levels one after another and print a table of them"},
        {"--levels", "A-B", kSim, parseLevels,
         "the campaign's first and last level (default 1-60)"},
        {"--vehicle", "N", kSim,
         [](CommandLine& c, std::string_view v) {
             // Goes through `parseNumber`, so "3.0" counts as 3 while the floor test refuses
             // "2.5". The range is checked before the cast to int.
             auto n = parseNumber(v);
             if (!n || *n < 1 || *n > kVehicles || *n != std::floor(*n))
                 return std::string("expected a vehicle number from 1 to 8");
             c.vehicle = static_cast<int>(*n);
             return std::string();
         },
         "the campaign's vehicle (default 1)"},
        {"--screenshot", "FILE", kGame | kSim,
         [](CommandLine& c, std::string_view v) { return storePath(c.screenshotFile, v); },
         "write a PNG of the frame at --at (game) or of the last frame (sim), then stop"},
        {"--at", "SECONDS", kGame,
         [](CommandLine& c, std::string_view v) { return parseSeconds(c.screenshotAt, v); },
         "seconds into the run for --screenshot (default 0), on a simulated clock"},
        {"--frame-times", "FILE", kGame | kSim,
         [](CommandLine& c, std::string_view v) { return storePath(c.frameTimesFile, v); },
         "write each frame's wall time by phase (logic, physics, render, present) as CSV and "
         "print the worst frames at the end"},
        {"--size", "WxH", kGame | kSim, parseSize,
         "window or screenshot size in pixels (default 1280x720)"},
        {"--headless", "", kGame,
         [](CommandLine& c, std::string_view) {
             c.headless = true;
             return std::string();
         },
         "run the game with no window (without it, no display is an error)"},
        {"--sessions", "N", kSoak,
         [](CommandLine& c, std::string_view v) {
             // The bounds must have the field's own type, since `T` is deduced from all three:
             // hence `1L` here and `uint64_t{0}` for the seed.
             return parseWhole(c.soakSessions, v, 1L, kMaxSoakSessions);
         },
         "soak: sessions to play (default 2000)"},
        {"--kills", "K", kSoak,
         [](CommandLine& c, std::string_view v) {
             // Zero kills is valid. The limit set by `--sessions` is checked after the loop, as
             // `--sessions` may still follow.
             return parseWhole(c.soakKills, v, 0L, kMaxSoakSessions);
         },
         "soak: sessions ended by a hard kill, at most --sessions (default 200)"},
        {"--seed", "S", kSoak,
         [](CommandLine& c, std::string_view v) {
             return parseWhole(c.soakSeed, v, uint64_t{0}, UINT64_MAX);
         },
         "soak: the seed of everything random in it (default 1)"},
        {"--version", "", kGame | kSim | kEvents | kSoak,
         [](CommandLine& c, std::string_view) {
             c.version = true;
             return std::string();
         },
         "print the version and the commit it was built from"},
        {"--help", "", kGame | kSim | kEvents | kSoak,
         [](CommandLine& c, std::string_view) {
             c.help = true;
             return std::string();
         },
         "show this text (also -h)"},
    };
    return table;
}

const Option* findOption(std::string_view name) {
    // Mapped before the search, so `-h` follows the same rules as `--help`.
    if (name == "-h") name = "--help";
    for (const Option& option : options()) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

std::string commandName(RunMode mode) {
    for (const Command& command : kCommands) {
        if (command.mode == mode) {
            return command.name.empty() ? "nearmiss" : "nearmiss " + std::string(command.name);
        }
    }
    return "nearmiss";
}

std::string inQuotes(std::string_view text) {
    // Appended piece by piece: GCC 12 at -O3 takes `"'" + std::string(text)` for an overlapping
    // copy (a -Wrestrict false positive in its inlined operator+).
    const std::string clipped = clipForMessage(text);
    std::string quoted;
    quoted.reserve(clipped.size() + 2);
    quoted += '\'';
    quoted += clipped;
    quoted += '\'';
    return quoted;
}

}  // namespace

// Copies the value, since the storage behind `getenv` can change later. A variable that is set but
// empty comes back as an empty string, not as nothing.
std::optional<std::string> systemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

CommandLine parseCommandLine(const std::vector<std::string>& args,
                             const EnvironmentLookup& environment) {
    CommandLine line;
    size_t i = 0;
    // Only the first argument can name a command, and only without a leading dash, so `args` must
    // not contain the program's own name. Without a command the mode keeps its default.
    if (!args.empty() && !args[0].starts_with("-")) {
        const Command* found = nullptr;
        for (const Command& command : kCommands) {
            if (!command.name.empty() && command.name == args[0]) found = &command;
        }
        if (!found) {
            line.error = "unknown command " + inQuotes(args[0]);
            return line;
        }
        line.mode = found->mode;
        i = 1;
    }

    // Remembers which options were typed, which a field cannot tell when the typed value equals
    // its default. The views come from the option table, not from `arg`, which is gone after each
    // round.
    std::set<std::string_view> given;
    for (; i < args.size(); ++i) {
        // `--option=value` is the same as `--option value`.
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only the first equals sign splits, so `--remote-config=URL?a=b` keeps "URL?a=b" whole.
        if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
            inlineValue = arg.substr(equals + 1);
            arg.resize(equals);
        }
        const Option* option = findOption(arg);
        if (!option) {
            line.error =
                (arg.starts_with("-") ? "unknown option " : "unexpected argument ") + inQuotes(arg);
            return line;
        }
        // The mode is settled before the loop, so the test holds wherever the option stands: `soak
        // --fps 30` is refused, since the row of `--fps` has only the sim bit.
        if (!(option->modes & bitOf(line.mode))) {
            line.error = "option " + inQuotes(arg) + " does not apply to " +
                         inQuotes(commandName(line.mode));
            return line;
        }
        std::string_view value;
        // Without this check the value would be ignored, and `--debug=no` would turn debug on.
        if (option->valueName.empty() && inlineValue) {
            line.error = "option " + inQuotes(arg) + " takes no value";
            return line;
        }
        if (inlineValue) {
            value = *inlineValue;
        } else if (!option->valueName.empty()) {
            // A following argument with two dashes is taken as the next option; a value that
            // begins so must be written as `--option=value`. One dash passes, so `--seconds -5`
            // gets as far as its range message.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                line.error = "option " + inQuotes(arg) + " needs a value (" +
                             std::string(option->valueName) + ")";
                return line;
            }
            value = args[++i];
        }
        // `value` may point into `inlineValue`, which lives only for this round, so an `apply`
        // function has to copy what it keeps.
        std::string problem = option->apply(line, value);
        if (!problem.empty()) {
            line.error = "bad value " + inQuotes(value) + " for " + inQuotes(arg) + ": " + problem;
            return line;
        }
        // Giving an option twice is allowed; the later value overwrites the earlier.
        given.insert(option->name);
    }

    // The rules from here on compare options, so they wait until all are read and the order of
    // typing does not matter.
    if (given.contains("--at") && !given.contains("--screenshot")) {
        line.error = "option '--at' needs '--screenshot'";
        return line;
    }
    if (line.campaign && !line.autopilot) {
        line.error = "option '--campaign' needs '--autopilot'";
        return line;
    }
    // Asks `given`, since the fields alone cannot show whether these options were typed.
    for (const char* campaignOnly : {"--levels", "--vehicle"}) {
        if (given.contains(campaignOnly) && !line.campaign) {
            line.error = "option " + inQuotes(campaignOnly) + " needs '--campaign'";
            return line;
        }
    }
    // Defaults take part as well: with the 200 kills that the help text names, `--sessions 100`
    // needs its own `--kills`.
    if (line.soakKills > line.soakSessions) {
        line.error = "option '--kills' cannot exceed '--sessions'";
        return line;
    }
    if (line.campaign && line.scriptFile) {
        line.error = "options '--campaign' and '--script' do not go together";
        return line;
    }

    // The simulator reads no environment, so a script runs the same in every shell.
    for (const Option& option : options()) {
        if (line.mode == RunMode::Sim) break;
        // A typed option wins; its variable is then not even read, so a bad value there causes no
        // error.
        if (!option.environment || given.contains(option.name)) continue;
        if (!(option.modes & bitOf(line.mode))) continue;
        auto value = environment(option.environment);
        // Set but empty counts as not set, so `NEARMISS_ANALYTICS=` leaves the option out without
        // an error.
        if (!value || value->empty()) continue;
        std::string problem = option.apply(line, *value);
        if (!problem.empty()) {
            line.error =
                "bad value " + inQuotes(*value) + " in " + option.environment + ": " + problem;
            return line;
        }
    }
    return line;
}

std::string commandLineUsage() {
    std::string text = "Usage:\n";
    for (const Command& command : kCommands) {
        text += "  " + commandName(command.mode);
        for (const Option& option : options()) {
            if (!(option.modes & bitOf(command.mode)) || option.valueName.empty()) continue;
            text += " [" + std::string(option.name) + " " + std::string(option.valueName) + "]";
        }
        text += "\n      " + std::string(command.summary) + "\n";
    }
    text += "  nearmiss --version\n  nearmiss --help\n\nOptions (--option=value works too):\n";
    for (const Option& option : options()) {
        std::string left = std::string(option.name);
        if (!option.valueName.empty()) left += " " + std::string(option.valueName);
        // Pads to 22 columns but keeps at least two spaces: `--prefs FILE` has 12 characters and
        // grows to 22, `--analytics-queue FILE` has 22 and grows to 24.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += "  " + left + std::string(option.help) + "\n";
    }
    return text;
}

}  // namespace nm
