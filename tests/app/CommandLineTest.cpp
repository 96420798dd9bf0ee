/*
 * Checks how parseCommandLine turns an argument list into a CommandLine: the mode, the option
 * values, the defaults and the text of the error. The tests go through parse, which hands over a
 * map in place of the process environment, so variables set in the shell cannot change a result.
 * Accepted lines are compared field by field, with an empty error standing for success. Refused
 * lines sit in a table of arguments and expected messages that drives one parameterized test.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/CommandLine.h"

namespace nm {
namespace {

// The lambda keeps its own copy of the map, because it outlives this call. A name not in the map
// gives nullopt, which is distinct from a variable set to empty text.
EnvironmentLookup environment(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// With no map given the environment is empty, so a test that says nothing about it sees the plain
// defaults.
CommandLine parse(const std::vector<std::string>& args,
                  std::map<std::string, std::string> env = {}) {
    return parseCommandLine(args, environment(std::move(env)));
}

TEST(CommandLine, TheGameWithItsOptions) {
    CommandLine line = parse({"--prefs", "p.db", "--remote-config", "http://127.0.0.1:9/rc",
                              "--analytics", "http://127.0.0.1:9/a"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.mode, RunMode::Game);
    EXPECT_EQ(line.prefsFile, std::filesystem::path("p.db"));
    EXPECT_EQ(line.remoteConfigUrl, "http://127.0.0.1:9/rc");
    EXPECT_EQ(line.analyticsUrl, "http://127.0.0.1:9/a");

    CommandLine bare = parse({});
    EXPECT_EQ(bare.error, "");
    EXPECT_EQ(bare.mode, RunMode::Game);
    // Unset differs from empty: leaving out `--prefs` is accepted, while an empty file name is an
    // error in the table below.
    EXPECT_FALSE(bare.prefsFile);
    EXPECT_FALSE(bare.help);
}

TEST(CommandLine, TheSimulatorWithEveryOption) {
    CommandLine line = parse({"sim", "--seconds", "3600", "--fps", "30", "--trace", "t.jsonl",
                              "--prefs", "p.db", "--script", "boot.nms", "--autopilot"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.mode, RunMode::Sim);
    EXPECT_EQ(line.seconds, 3600.0);
    EXPECT_EQ(line.fps, 30.0);
    // Comparing an optional path with a value is a plain mismatch when it is unset, so a lost
    // option fails here without being dereferenced.
    EXPECT_EQ(line.traceFile, std::filesystem::path("t.jsonl"));
    EXPECT_EQ(line.prefsFile, std::filesystem::path("p.db"));
    EXPECT_EQ(line.scriptFile, std::filesystem::path("boot.nms"));
    EXPECT_TRUE(line.autopilot);

    CommandLine defaults = parse({"sim"});
    EXPECT_EQ(defaults.error, "");
    EXPECT_FALSE(defaults.seconds);
    EXPECT_EQ(defaults.fps, 60.0);
    EXPECT_FALSE(defaults.scriptFile);
    EXPECT_FALSE(defaults.traceFile);
    EXPECT_FALSE(defaults.autopilot);
}

TEST(CommandLine, TheSoakWithItsFigures) {
    // The kills use the equals sign and the rest a space, so both spellings meet in one line. The
    // seed is 2^64 - 1, the largest 64-bit value: read through a double it would round to 2^64,
    // and a signed 64-bit integer could not hold it.
    CommandLine line =
        parse({"soak", "--sessions", "50000", "--kills=700", "--seed", "18446744073709551615"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.mode, RunMode::Soak);
    EXPECT_EQ(line.soakSessions, 50000);
    EXPECT_EQ(line.soakKills, 700);
    EXPECT_EQ(line.soakSeed, UINT64_MAX);

    CommandLine defaults = parse({"soak"});
    EXPECT_EQ(defaults.error, "");
    EXPECT_EQ(defaults.soakSessions, 2000);
    EXPECT_EQ(defaults.soakKills, 200);
    EXPECT_EQ(defaults.soakSeed, 1u);
    EXPECT_NE(commandLineUsage().find("nearmiss soak [--sessions N] [--kills K] [--seed S]"),
              std::string::npos);
}

TEST(CommandLine, ScreenshotsAndSizes) {
    CommandLine game = parse({"--screenshot", "menu.png", "--at", "8.5", "--size", "640x360"});
    EXPECT_EQ(game.error, "");
    EXPECT_EQ(game.screenshotFile, std::filesystem::path("menu.png"));
    // A fraction is accepted for the time, while the size is split at the x into two whole
    // numbers.
    EXPECT_EQ(game.screenshotAt, 8.5);
    EXPECT_EQ(game.width, 640);
    EXPECT_EQ(game.height, 360);

    CommandLine sim = parse({"sim", "--seconds", "3", "--screenshot", "end.png"});
    EXPECT_EQ(sim.error, "");
    EXPECT_EQ(sim.screenshotFile, std::filesystem::path("end.png"));
    // `--at` belongs to the game; the simulator takes a screenshot without one, so the time stays
    // unset.
    EXPECT_FALSE(sim.screenshotAt);

    CommandLine bare = parse({});
    EXPECT_FALSE(bare.screenshotFile);
    EXPECT_EQ(bare.width, 1280);
    EXPECT_EQ(bare.height, 720);
}

TEST(CommandLine, ValuesAfterAnEqualsSign) {
    // The split is at the first equals sign: `--prefs=a=b.db` gives the option `--prefs` and the
    // value `a=b.db`. `--headless` is a flag and stands without a value.
    CommandLine line = parse({"--size=800x600", "--prefs=a=b.db", "--headless"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.width, 800);
    EXPECT_EQ(line.height, 600);
    EXPECT_EQ(line.prefsFile, std::filesystem::path("a=b.db"));
    EXPECT_TRUE(line.headless);
    EXPECT_FALSE(parse({}).headless);

    CommandLine sim = parse({"sim", "--seconds=5", "--fps", "30"});
    EXPECT_EQ(sim.error, "");
    EXPECT_EQ(sim.seconds, 5.0);
    EXPECT_EQ(sim.fps, 30.0);
}

// Help and version are accepted after a command as well as alone, and -h sets the same field as
// --help.
TEST(CommandLine, HelpAndVersionInEveryMode) {
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"sim", "--help"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_TRUE(parse({"events", "--version"}).version);
    const std::string usage = commandLineUsage();
    for (const char* option : {"--seconds N", "--fps N", "--trace FILE", "--prefs FILE",
                               "--script FILE", "--remote-config URL", "--analytics URL",
                               "--screenshot FILE", "--at SECONDS", "--size WxH"}) {
        // The option is streamed into the message, so a failure tells which one the usage lacks.
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

// The two addresses are settled separately: an option beats its variable, and the other address
// still comes from the environment.
TEST(CommandLine, ServiceAddressesFallBackToTheEnvironment) {
    const std::map<std::string, std::string> env{{"NEARMISS_REMOTE_CONFIG", "http://env/rc"},
                                                 {"NEARMISS_ANALYTICS", "http://env/a"}};
    CommandLine fromEnv = parse({}, env);
    EXPECT_EQ(fromEnv.remoteConfigUrl, "http://env/rc");
    EXPECT_EQ(fromEnv.analyticsUrl, "http://env/a");

    CommandLine given = parse({"--remote-config", "http://arg/rc"}, env);
    EXPECT_EQ(given.remoteConfigUrl, "http://arg/rc");
    EXPECT_EQ(given.analyticsUrl, "http://env/a");

    // The simulator ignores the variable, so a run there does not depend on the caller's shell,
    // but it accepts an address given outright, here a file URL.
    EXPECT_EQ(parse({"sim"}, env).remoteConfigUrl, "");
    EXPECT_EQ(parse({"sim", "--remote-config", "file:///srv/rc.json"}, env).remoteConfigUrl,
              "file:///srv/rc.json");
}

struct BadLine {
    // Passed to parse without the program name, so the first entry is the command or an option.
    std::vector<std::string> args;
    // The whole message, compared letter for letter; wording changed in the parser has to be
    // changed here too.
    std::string error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, StopWithOneMessageNamingTheArgument) {
    // parse gets an empty environment here, so the message follows from the arguments alone.
    // Testing for equality, not for a substring, also shows that no second message is added to the
    // first.
    EXPECT_EQ(parse(GetParam().args).error, GetParam().error);
}

// The rows mark out the parser's rules. A word starting with two dashes is not taken as a value,
// so `--trace --seconds 3` lacks one, whereas -1 is taken and fails the range. `--size=` does have
// a value, an empty one. Ten sessions and eleven kills pass their own ranges and fail against each
// other. A command counts in first place alone, so `sim` after `--prefs p.db` is unexpected. An
// unknown name of 1002 characters is cut to its first 80 plus three dots. Remote config takes file
// URLs, analytics does not.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(
        BadLine{{"fly"}, "unknown command 'fly'"},
        BadLine{{"soak", "--sessions", "0"},
                "bad value '0' for '--sessions': expected a whole number from 1 to 100000000"},
        BadLine{{"soak", "--kills", "-1"},
                "bad value '-1' for '--kills': expected a whole number from 0 to 100000000"},
        BadLine{{"soak", "--seed", "0x10"},
                "bad value '0x10' for '--seed': expected a whole number from 0 to "
                "18446744073709551615"},
        BadLine{{"soak", "--sessions", "10", "--kills", "11"},
                "option '--kills' cannot exceed '--sessions'"},
        BadLine{{"soak", "--prefs", "p.db"}, "option '--prefs' does not apply to 'nearmiss soak'"},
        BadLine{{"sim", "--seed", "3"}, "option '--seed' does not apply to 'nearmiss sim'"},
        BadLine{{"--bogus"}, "unknown option '--bogus'"},
        BadLine{{"sim", "--sekonds=5"}, "unknown option '--sekonds'"},
        BadLine{{"sim", "--autopilot=yes"}, "option '--autopilot' takes no value"},
        BadLine{{"--size="},
                "bad value '' for '--size': expected WIDTHxHEIGHT, each 64 to "
                "8192 pixels"},
        BadLine{{"sim", "--headless"}, "option '--headless' does not apply to 'nearmiss sim'"},
        BadLine{{"sim", "extra"}, "unexpected argument 'extra'"},
        BadLine{{"sim", "--seconds"}, "option '--seconds' needs a value (N)"},
        BadLine{{"sim", "--trace", "--seconds", "3"}, "option '--trace' needs a value (FILE)"},
        BadLine{{"sim", "--seconds", "abc"},
                "bad value 'abc' for '--seconds': expected a number of seconds from 0 to 1000000"},
        BadLine{{"sim", "--seconds", "-1"},
                "bad value '-1' for '--seconds': expected a number of seconds from 0 to 1000000"},
        BadLine{{"sim", "--seconds", "inf"},
                "bad value 'inf' for '--seconds': expected a number of seconds from 0 to 1000000"},
        BadLine{{"sim", "--seconds", "5s"},
                "bad value '5s' for '--seconds': expected a number of seconds from 0 to 1000000"},
        BadLine{{"sim", "--fps", "0"},
                "bad value '0' for '--fps': expected frames per second from 4 to 1000"},
        BadLine{{"sim", "--fps", "3.5"},
                "bad value '3.5' for '--fps': expected frames per second from 4 to 1000"},
        // Past these a run would take days, or run no frame and still succeed.
        BadLine{{"sim", "--seconds", "1e18"},
                "bad value '1e18' for '--seconds': expected a number of seconds from 0 to 1000000"},
        BadLine{{"sim", "--fps", "1e308"},
                "bad value '1e308' for '--fps': expected frames per second from 4 to 1000"},
        BadLine{{"--screenshot", "a.png", "--at", "1e308"},
                "bad value '1e308' for '--at': expected a number of seconds from 0 to 1000000"},
        BadLine{{"sim", "--prefs", ""}, "bad value '' for '--prefs': expected a file name"},
        BadLine{{"--script", "boot.nms"}, "option '--script' does not apply to 'nearmiss'"},
        BadLine{{"--autopilot"}, "option '--autopilot' does not apply to 'nearmiss'"},
        BadLine{{"sim", "--analytics", "http://x"},
                "option '--analytics' does not apply to 'nearmiss sim'"},
        BadLine{
            {"--remote-config", "ftp://x/rc"},
            "bad value 'ftp://x/rc' for '--remote-config': expected an http, https or file URL"},
        BadLine{{"--analytics", "file:///tmp/a"},
                "bad value 'file:///tmp/a' for '--analytics': expected an http or https URL"},
        BadLine{{"--remote-config", "http://a b/rc"},
                "bad value 'http://a b/rc' for '--remote-config': expected an http, https or file "
                "URL"},
        BadLine{{"--analytics", "http://[::1/c"},
                "bad value 'http://[::1/c' for '--analytics': expected an http or https URL"},
        BadLine{{"--" + std::string(1000, 'x')},
                "unknown option '--" + std::string(78, 'x') + "...'"},
        BadLine{{"events", "--prefs", "x.db"},
                "option '--prefs' does not apply to 'nearmiss events'"},
        BadLine{{"--prefs", "p.db", "sim"}, "unexpected argument 'sim'"},
        BadLine{{"--at", "3"}, "option '--at' needs '--screenshot'"},
        BadLine{{"sim", "--screenshot", "a.png", "--at", "3"},
                "option '--at' does not apply to 'nearmiss sim'"},
        BadLine{{"--screenshot", "a.png", "--at", "-2"},
                "bad value '-2' for '--at': expected a number of seconds from 0 to 1000000"},
        BadLine{{"--screenshot", ""}, "bad value '' for '--screenshot': expected a file name"},
        BadLine{{"--size", "640"},
                "bad value '640' for '--size': expected WIDTHxHEIGHT, each 64 to 8192 pixels"},
        BadLine{{"--size", "32x32"},
                "bad value '32x32' for '--size': expected WIDTHxHEIGHT, each 64 to 8192 pixels"},
        BadLine{{"sim", "--size", "640x"},
                "bad value '640x' for '--size': expected WIDTHxHEIGHT, each 64 to 8192 pixels"},
        BadLine{{"--size", "99999x100"},
                "bad value '99999x100' for '--size': expected WIDTHxHEIGHT, each 64 to 8192 "
                "pixels"},
        // Past the range of an int, the check must not convert first (UBSan stops on it).
        BadLine{{"sim", "--autopilot", "--campaign", "--vehicle", "2e38"},
                "bad value '2e38' for '--vehicle': expected a vehicle number from 1 to 8"},
        BadLine{{"sim", "--autopilot", "--campaign", "--vehicle", "1.5"},
                "bad value '1.5' for '--vehicle': expected a vehicle number from 1 to 8"}));

}  // namespace
}  // namespace nm
