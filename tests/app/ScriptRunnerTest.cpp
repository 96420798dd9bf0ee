/*
 * Pins down how script text becomes commands: the splitting of a line into tokens, the message for
 * each bad line, the limits on script files and the commands added by other code. Loading parses
 * every line and throws ScriptError at a bad one, so a broken script is refused before it runs.
 * The actions made by loading run later against a ScriptContext, which counts passes and failures.
 * Only the last test goes that far and needs an engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/ScriptError.h"
#include "app/ScriptRunner.h"
#include "app/ScriptTokenizer.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"

namespace nm {
namespace {

// Loads the script without running it. An empty result means that it loaded; otherwise the result
// is the whole error, which starts with the name given here and the line number, as in "s.nms:3:
// ...".
std::string loadError(const std::string& script) {
    ScriptRunner runner;
    std::istringstream in(script);
    try {
        runner.load(in, "s.nms");
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "";
}

TEST(ScriptTokenizer, WordsTextsEscapesAndComments) {
    // Without the C++ escapes the line holds the text "a \"b\"\nc\\" in script escapes. The two
    // spaces before Label must not make an empty token, and the quote inside the comment must not
    // open a text, so four tokens remain.
    auto tokens = ScriptTokenizer::split(
        "  expect text  Label \"a \\\"b\\\"\\nc\\\\\" # a comment \"not a text");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0].text, "expect");
    EXPECT_FALSE(tokens[0].quoted);
    EXPECT_EQ(tokens[2].text, "Label");
    EXPECT_EQ(tokens[3].text, "a \"b\"\nc\\");
    EXPECT_TRUE(tokens[3].quoted);

    // A # inside a word belongs to the name, and the carriage return of a Windows line ending is
    // dropped.
    EXPECT_EQ(ScriptTokenizer::split("tap Btn#1\r")[1].text, "Btn#1");
    EXPECT_TRUE(ScriptTokenizer::split("# only a comment").empty());
    // An empty text still counts as a token; otherwise the command would seem to lack its
    // argument.
    EXPECT_EQ(ScriptTokenizer::split("expect log \"\"")[2].text, "");
}

struct BadScript {
    std::string script;
    std::string error;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, NameTheLine) {
    EXPECT_EQ(loadError(GetParam().script), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    ::testing::Values(
        BadScript{"advance", "s.nms:1: advance needs SECONDS"},
        BadScript{"# boot\n\nadvance soon", "s.nms:3: advance: SECONDS must be a number, got soon"},
        BadScript{"advance 1\nadvance -1",
                  "s.nms:2: advance: SECONDS must be from 0 to 1000000, got -1"},
        BadScript{"advance 1e17", "s.nms:1: advance: SECONDS must be from 0 to 1000000, got 1e+17"},
        BadScript{"fly away", "s.nms:1: unknown command fly away"},
        BadScript{"pref get Coins", "s.nms:1: unknown command pref get (pref delete, pref set)"},
        BadScript{"tap A B", "s.nms:1: tap: unexpected B"},
        BadScript{"frames 1.5",
                  "s.nms:1: frames: N must be a whole number from 0 to 1000000000, "
                  "got 1.5"},
        BadScript{"pref set int Coins 1.5",
                  "s.nms:1: pref set: VALUE must be a whole number from "
                  "-2147483648 to 2147483647, got 1.5"},
        BadScript{"pref set bool K 1",
                  "s.nms:1: pref set: TYPE must be int or float or string, "
                  "got bool"},
        BadScript{"pref set string Name Ann",
                  "s.nms:1: pref set: VALUE must be a quoted text, got Ann"},
        BadScript{"pref set float Speed 1e39",
                  "s.nms:1: pref set: VALUE is out of the range of a float"},
        BadScript{"expect pref Coins many",
                  "s.nms:1: expect pref: VALUE must be a number or a quoted text, got many"},
        BadScript{"expect log plain", "s.nms:1: expect log: TEXT must be a quoted text, got plain"},
        BadScript{"expect text Label \"open", "s.nms:1: a text is missing its closing quote"},
        BadScript{"expect text Label \"a\\tb\"",
                  "s.nms:1: unknown escape \\t in a text (use \\n, \\\" or \\\\)"},
        BadScript{"expect log \"a\"b", "s.nms:1: a text must be followed by a space"},
        BadScript{"net maybe", "s.nms:1: net: on|off must be on or off, got maybe"},
        BadScript{"memory 0",
                  "s.nms:1: memory: MB must be a whole number from 1 to 2147483647, "
                  "got 0"},
        BadScript{"load 1 2", "s.nms:1: load: unexpected 2"},
        // Outside input is quoted in part only.
        BadScript{
            "advance " + std::string(100000, '9') + "x",
            "s.nms:1: advance: SECONDS must be a number, got " + std::string(80, '9') + "..."},
        BadScript{std::string(100000, 'z'),
                  "s.nms:1: unknown command " + std::string(80, 'z') + "..."},
        BadScript{"quit now", "s.nms:1: quit: unexpected now"}));

// A device would be read for ever and a directory would run as an empty script.
TEST(ScriptRunner, OnlyARegularFileOfAtMostAMegabyteLoads) {
    const std::string dir = testing::TempDir();
    const std::string big = dir + "big.nms";
    // One byte over the limit. The whole content is a single comment, so nothing but its size can
    // be the reason for refusing it.
    std::ofstream(big) << std::string(1024 * 1024 + 1, '#');
    for (const auto& [path, error] : std::vector<std::pair<std::string, std::string>>{
             {"/dev/zero", "cannot read script /dev/zero: not a regular file"},
             {dir, "cannot read script " + dir + ": not a regular file"},
             {big, "cannot read script " + big + ": larger than 1 MB"},
         }) {
        ScriptRunner runner;
        try {
            runner.loadFile(path);
            // Without this a file that loads would pass the test silently, since the comparison
            // sits in the catch block.
            ADD_FAILURE() << path << " loaded";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.what(), error);
        }
    }
}

TEST(ScriptRunner, AGoodScriptLoadsWithCommentsAndBlankLines) {
    // The input mixes both kinds of line ending, a comment after a command and an object name with
    // a space in quotes.
    EXPECT_EQ(loadError("# boot\n\nadvance 7 # splash\r\nexpect scene 1\n"
                        "expect text \"Title Label\" \"NEAR MISS\"\nquit\n"),
              "");
}

// Later subsystems add their commands through the table, several words deep.
TEST(ScriptRunner, AddedCommandsParseAndRun) {
    ScriptRunner runner;
    std::vector<std::string> seen;
    // The outer function runs while the script loads and takes its arguments in the order they are
    // written. The function it returns runs later, when network and rate no longer exist, so it
    // holds copies of them. It holds seen by reference, which works because seen outlives the run.
    runner.addCommand("ads fill", [&seen](ScriptArgs& args) -> ScriptRunner::Action {
        std::string network = args.name("NETWORK");
        const double rate = args.number("RATE");
        return [&seen, network, rate](ScriptContext& c) {
            seen.push_back(network + "=" + formatScriptNumber(rate));
            c.pass();
        };
    });
    std::istringstream in("ads fill mediation 0.5\nads fill second 1");
    runner.load(in, "ads.nms");

    ManualClock clock;
    MemoryPrefStore store;
    Engine engine(clock, store);
    std::ostringstream out;
    ScriptContext context(engine, clock, 1.0 / 60, out);
    runner.run(context);
    // The order of the lines is kept, and a whole number is written without decimals: "second=1".
    EXPECT_EQ(seen, (std::vector<std::string>{"mediation=0.5", "second=1"}));
    // A command is counted by what its action reports: each of the two lines calls pass once.
    EXPECT_EQ(context.summary(), "2 passed, 0 failed");

    // The message is put together from the registered words and the name passed to args.number, so
    // an added command gets the same errors as a built-in one.
    std::istringstream bad("ads fill mediation");
    try {
        runner.load(bad, "ads.nms");
        FAIL() << "a missing argument must stop the load";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "ads.nms:1: ads fill needs RATE");
    }
}

}  // namespace
}  // namespace nm
