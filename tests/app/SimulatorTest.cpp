/*
 * Runs small scripts through the simulator over a test build and compares its output, exit code
 * and trace file. A script line that fails prints its file, line number and reason, the next lines
 * still run, and a tally closes the output. The exit code is 0 when nothing failed, 1 after a
 * failed line and 2 when the run was refused before it started. The trace tests read the JSON
 * lines of the trace and count those that match a pattern.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AppTestSupport.h"
#include "app/ScriptArgs.h"

namespace nm {
namespace {

using test::simulate;
using test::simulateScript;
using test::TempDir;

// Gives each test its own directory for the script and for the files the run writes.
class SimScript : public ::testing::Test {
  protected:
    // Runs the script; checks the tally and that the output is the given failure lines (each
    // after "FILE:") followed by the summary.
    void expectRun(const std::string& script, int passed, const std::vector<std::string>& failures,
                   std::vector<std::string> args = {}) {
        test::SimResult result = simulateScript(dir, script, std::move(args));
        std::vector<std::string> expected;
        for (const std::string& failure : failures) {
            // The tests give a failure from its line number on, such as "4: expected ...", because
            // the path in front of it changes with the temporary directory.
            expected.push_back(dir.file("s.nms").string() + ":" + failure);
        }
        // The number of failures comes from the list, so a test states only its passes: 7 with
        // four failures gives "7 passed, 4 failed".
        expected.push_back(std::to_string(passed) + " passed, " + std::to_string(failures.size()) +
                           " failed");
        // The whole output is compared, so an unexpected extra line fails the test too.
        EXPECT_EQ(result.outLines(), expected);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.code, failures.empty() ? 0 : 1);
    }

    TempDir dir;
};

TEST_F(SimScript, TapsPressesAndReleasesButtons) {
    expectRun(
        "tap Btn_Save\n"
        "expect pref Saved 1\n"
        "expect log \"Saved tapped\"\n"
        "tap Btn_Hidden\n"
        "tap Btn_Locked\n"
        "tap Label\n"
        "press Btn_Hold\n"
        "expect log \"down\"\n"
        "release Btn_Hold\n"
        "expect log \"up\"\n"
        "release Btn_Hold\n",
        7,
        {"4: expected Btn_Hidden to be active, got inactive",
         "5: expected Btn_Locked to be interactable, got not interactable",
         "6: expected Label to be a button, got no button",
         "11: expected Btn_Hold to be pressed, got not pressed"});
}

TEST_F(SimScript, NamesArePathsWhenTheyRepeat) {
    expectRun(
        "expect active A/Item\n"
        "expect active Canvas/B/Item\n"
        "expect active Item\n"
        "expect inactive Nothing\n"
        "expect inactive Hidden\n"
        "expect inactive Btn_Hidden\n"
        "expect active Hidden/Btn_Hidden\n",
        4,
        {"3: expected one object named Item, got 2: Canvas/A/Item, Canvas/B/Item",
         "4: expected an object named Nothing, got none",
         "7: expected Hidden/Btn_Hidden active, got inactive"});
}

TEST_F(SimScript, WherePrintsTheCentreInWindowPixelsYDown) {
    // The centre of a 1280x720 window is 640 360. A/Item at 840 260 lies 200 pixels to the right
    // of it and 100 above, because y grows downwards. Positions and failures share one output in
    // the order of the script, and each where that finds its object counts as a pass.
    test::SimResult result = simulateScript(dir,
                                            "where A/Item\n"
                                            "where Canvas\n"
                                            "where Hidden/Btn_Hidden\n"
                                            "where Ticker\n",
                                            {"--size", "1280x720"});
    const std::string file = dir.file("s.nms").string();
    EXPECT_EQ(
        result.outLines(),
        (std::vector<std::string>{
            "where A/Item 840 260", "where Canvas 640 360",
            file + ":3: expected Hidden/Btn_Hidden to be active, got inactive",
            file + ":4: expected Ticker to be a UI object, got no rect", "2 passed, 2 failed"}));
}

TEST_F(SimScript, TextsCompareAfterEscapes) {
    // In the script the first text reads "Line one\n\"two\"", and it is unescaped before it is
    // compared. The whole text must match, so "Line one" alone fails. The message escapes the text
    // again, which keeps a failure on one line. An object without a text differs from one with an
    // empty text.
    expectRun(
        "expect text Label \"Line one\\n\\\"two\\\"\"\n"
        "expect text Label \"Line one\"\n"
        "expect text Btn_Save \"Save\"\n",
        1,
        {"2: expected text \"Line one\" on Label, got \"Line one\\n\\\"two\\\"\"",
         "3: expected text \"Save\" on Btn_Save, got no text"});
}

TEST_F(SimScript, PreferencesAreSetReadAndDeletedByType) {
    expectRun(
        "pref set int Coins 250\n"
        "pref set float Speed 0.1\n"
        "pref set string Name \"Ann \\\"A\\\"\"\n"
        "expect pref Coins 250\n"
        "expect pref Speed 0.1\n"
        "expect pref Name \"Ann \\\"A\\\"\"\n"
        "expect pref Coins \"250\"\n"
        "expect pref Speed 0.2\n"
        "pref delete Name\n"
        "expect nopref Name\n"
        "expect nopref Coins\n"
        "expect pref Name \"\"\n",
        4,
        {"7: expected pref Coins = \"250\", got 250 (int)",
         "8: expected pref Speed = 0.2, got 0.1 (float)",
         "11: expected no pref Coins, got 250 (int)",
         "12: expected pref Name = \"\", got no value"});
}

// At 30 frames a second, advance 1.5 makes 45 frames, and ten more make 55. Before the first frame
// the label is still empty.
TEST_F(SimScript, TimeAdvancesInWholeFramesOfTheChosenRate) {
    // Scene 0 is built before the first line; its components start with the first frame.
    expectRun(
        "expect scene 0\n"
        "expect text Frames \"\"\n"
        "advance 1.5\n"
        "expect log \"probe started\"\n"
        "expect text Frames \"45\"\n"
        "frames 10\n"
        "expect text Frames \"55\"\n",
        5, {}, {"--fps", "30"});
}

TEST_F(SimScript, TimeScaleAndSceneLoads) {
    expectRun(
        "expect timescale 1\n"
        "tap Btn_Pause\n"
        "expect timescale 0\n"
        "expect timescale 1\n"
        "load 1\n"
        "expect scene 0\n"
        "frames 1\n"
        "expect scene 1\n"
        "expect active SecondRoot\n"
        "load 7\n",
        6,
        {"4: expected timescale 1, got 0", "10: expected scene 7 in the build, got no such scene"});
}

TEST_F(SimScript, BackgroundPausesTheAppAndItsFrames) {
    // Half a second at the default rate gives 30 frames. In the background neither advance 30 nor
    // frames 10 adds one, so the label still says 30, and the first frame after the return makes
    // it 31.
    expectRun(
        "advance 0.5\n"
        "background\n"
        "expect log \"paused true\"\n"
        "advance 30\n"
        "frames 10\n"
        "expect text Frames \"30\"\n"
        "foreground\n"
        "expect log \"paused false\"\n"
        "frames 1\n"
        "expect text Frames \"31\"\n"
        "expect nopref FramesInBackground\n",
        5, {});
}

TEST_F(SimScript, DeviceFactsReachTheGame) {
    // The second tap must see the changed values, so the button has to read the device facts at
    // each tap and not keep those from the start.
    expectRun(
        "tap Btn_Facts\n"
        "expect log \"net 1 memory 4096\"\n"
        "net off\n"
        "memory 1024\n"
        "tap Btn_Facts\n"
        "expect log \"net 0 memory 1024\"\n",
        4, {});
}

TEST_F(SimScript, AnalyticsEventsAreCheckedByNameAndSecondName) {
    expectRun(
        "expect events GameEnd_V6 0\n"
        "tap Btn_Finish\n"
        "expect event GameEnd_V6\n"
        "expect event GameEnd_V6 Level_1\n"
        "expect event GameEnd_V6 Level_2\n"
        "expect event GameStart_V6\n"
        "tap Btn_Finish\n"
        "expect events GameEnd_V6 1\n",
        5,
        {"5: expected event GameEnd_V6 Level_2, got none sent",
         "6: expected event GameStart_V6, got none sent",
         "8: expected 1 events GameEnd_V6, got 2"});
}

TEST_F(SimScript, QuitEndsTheRunAndLinesAfterItFail) {
    // Two lines follow quit but only one failure is printed, because the run ends at the first of
    // them. The five seconds asked for add nothing to the output.
    expectRun(
        "expect scene 0\n"
        "quit\n"
        "expect scene 0\n"
        "expect scene 0\n",
        1, {"3: expected the app to be running, got quit"}, {"--seconds", "5"});
}

TEST_F(SimScript, ABrokenScriptRunsNothing) {
    const auto trace = dir.file("trace.jsonl");
    test::SimResult result = simulateScript(dir, "advance 1\ntap\n", {"--trace", trace.string()});
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "nearmiss sim: " + dir.file("s.nms").string() + ":2: tap needs NAME\n");
    EXPECT_FALSE(std::filesystem::exists(trace));
}

TEST(Simulator, AMissingScriptOrTraceDirectoryStopsBeforeRunning) {
    TempDir dir;
    test::SimResult noScript = simulate({"--script", dir.file("none.nms").string()});
    EXPECT_EQ(noScript.code, 2);
    EXPECT_EQ(noScript.err,
              "nearmiss sim: cannot read script " + dir.file("none.nms").string() + "\n");

    test::SimResult noTrace = simulate({"--trace", dir.file("no/such/t.jsonl").string()});
    EXPECT_EQ(noTrace.code, 2);
    // The system's own reason ends the message, so that a wrong path can be told from a lack of
    // permission.
    EXPECT_EQ(noTrace.err, "nearmiss sim: cannot write trace file " +
                               dir.file("no/such/t.jsonl").string() +
                               ": No such file or directory\n");
    // A run without a script would still print its tally, so empty output means that it never
    // started.
    EXPECT_EQ(noTrace.out, "");
}

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps the fields as they stand in the file, which lets a test check that
// "kind" comes first.
std::vector<Json> readTrace(const std::filesystem::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// Counts the lines that hold every field of the pattern with an equal value. Other fields are
// ignored, so {"kind": "log", "text": "tick"} matches whatever the times are. A field missing from
// the line reads as null and so does not match a pattern value.
int count(const std::vector<Json>& lines, const Json& pattern) {
    int n = 0;
    for (const auto& line : lines) {
        bool all = true;
        for (const auto& [key, value] : pattern.items()) all &= line.value(key, Json()) == value;
        n += all;
    }
    return n;
}

TEST(SimulatorTrace, RecordsSceneLoadsPreferenceWritesAndLogLinesWithBothTimes) {
    TempDir dir;
    const auto trace = dir.file("trace.jsonl");
    // A second passes before the first write, so the write has times that differ from the zeros of
    // the first scene load.
    test::SimResult result = simulateScript(dir,
                                            "advance 1\n"
                                            "tap Btn_Save\n"
                                            "pref delete Saved\n"
                                            "pref set float Speed 0.1\n"
                                            "load 1\n"
                                            "frames 1\n",
                                            {"--trace", trace.string()});
    ASSERT_EQ(result.code, 0) << result.out;
    auto lines = readTrace(trace);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        ASSERT_TRUE(line["game_time"].is_number()) << line;
        ASSERT_TRUE(line["real_time"].is_number()) << line;
        EXPECT_EQ(line.begin().key(), "kind");
    }
    // The comparison covers the whole object: a further field or another order of fields would
    // fail it.
    EXPECT_EQ(lines.front(), (Json{{"kind", "scene_load"},
                                   {"game_time", 0.0},
                                   {"real_time", 0.0},
                                   {"index", 0},
                                   {"name", "Widgets"}}));
    EXPECT_EQ(count(lines, {{"kind", "pref_set"}, {"key", "Saved"}, {"type", "int"}, {"value", 1}}),
              1);
    EXPECT_EQ(count(lines, {{"kind", "log"}, {"level", "info"}, {"text", "Saved tapped"}}), 1);
    EXPECT_EQ(count(lines, {{"kind", "pref_delete"}, {"key", "Saved"}}), 1);
    // The trace has to write the float as 0.1. Widened to a double it would read about
    // 0.1000000015 and not match.
    EXPECT_EQ(count(lines, {{"kind", "pref_set"}, {"key", "Speed"}, {"value", 0.1}}), 1);
    EXPECT_EQ(count(lines, {{"kind", "scene_load"}, {"index", 1}, {"name", "Second"}}), 1);
    for (const auto& line : lines) {
        if (line["kind"] == "pref_set" && line["key"] == "Saved") {
            // Time is built up from frames, and such a sum may miss 1 by a rounding error. Both
            // clocks agree because the time scale is 1.
            EXPECT_NEAR(line["game_time"].get<double>(), 1.0, 1e-9);
            EXPECT_NEAR(line["real_time"].get<double>(), 1.0, 1e-9);
        }
    }
}

// The store opens before the engine: its lines must still reach the trace and `expect log`.
TEST(SimulatorTrace, TheStoreOpeningLinesReachTheTraceAndTheScript) {
    TempDir dir;
    const auto trace = dir.file("trace.jsonl");
    // A directory is given as the store, which is refused. The message contains quotes, so
    // quoteScriptText has to escape it before it can stand in a script line.
    const std::string refusal = "Preference store \"" + dir.file("").string() +
                                "\" is not a regular file; it is left as it is and preferences "
                                "are kept in memory for this run";
    test::SimResult result =
        simulateScript(dir, "expect log " + quoteScriptText(refusal) + "\n",
                       {"--trace", trace.string(), "--prefs", dir.file("").string()});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    EXPECT_EQ(count(readTrace(trace), {{"kind", "log"}, {"level", "error"}, {"text", refusal}}), 1);
}

TEST(SimulatorTrace, SecondsRunAfterTheScriptOrAloneWithTenByDefault) {
    TempDir dir;
    const auto trace = dir.file("trace.jsonl");
    const Json tick{{"kind", "log"}, {"text", "tick"}};

    // With neither a script nor --seconds the run lasts ten seconds, and the scene logs one tick a
    // second. Each later run replaces the trace, so the next count is 3600 and not 3610.
    ASSERT_EQ(simulate({"--trace", trace.string()}).outLines(),
              std::vector<std::string>{"0 passed, 0 failed"});
    EXPECT_EQ(count(readTrace(trace), tick), 10);

    ASSERT_EQ(simulate({"--trace", trace.string(), "--seconds", "3600"}).code, 0);
    EXPECT_EQ(count(readTrace(trace), tick), 3600);

    // A script switches off the default ten seconds: only its own two are played. With --seconds 3
    // added they follow the script, and 2 + 3 gives five ticks.
    ASSERT_EQ(simulateScript(dir, "advance 2\n", {"--trace", trace.string()}).code, 0);
    EXPECT_EQ(count(readTrace(trace), tick), 2);

    ASSERT_EQ(
        simulateScript(dir, "advance 2\n", {"--trace", trace.string(), "--seconds", "3"}).code, 0);
    EXPECT_EQ(count(readTrace(trace), tick), 5);
}

TEST(Simulator, AStoreFileKeepsValuesBetweenRuns) {
    TempDir dir;
    const std::string prefs = dir.file("prefs.db").string();
    // The scripts have a directory of their own, so that the store's directory holds only what the
    // runs put there.
    TempDir scripts;
    ASSERT_EQ(simulateScript(scripts, "pref set int Coins 70\n", {"--prefs", prefs}).code, 0);
    test::SimResult second = simulateScript(scripts, "expect pref Coins 70\n", {"--prefs", prefs});
    EXPECT_EQ(second.outLines(), std::vector<std::string>{"1 passed, 0 failed"});
    // Without --prefs a run starts with no stored values, so Coins in the second run can only have
    // come from the file.
    test::SimResult fresh = simulateScript(scripts, "expect nopref Coins\n");
    EXPECT_EQ(fresh.outLines(), std::vector<std::string>{"1 passed, 0 failed"});
}

}  // namespace
}  // namespace nm
