/*
 * Runs the simulator in process on two small scenes and hands back its exit code and output as
 * text. A test makes a TempDir and passes script text to simulateScript, which writes the file and
 * goes on through simulate to Simulator, with registerTestScenes supplying the scenes. The widgets
 * report through log lines, preferences and label text, so a test can see from outside what a
 * command did. The TempDir has to outlive the run, since the script lies in it.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PrefStoreOpener.h"
#include "app/Simulator.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/services/ProgressionAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace nm::test {

// A directory of its own for each test, removed afterwards.
class TempDir {
  public:
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string. path_ is
    // set after that has succeeded; if the constructor throws, the destructor does not run and
    // nothing is removed.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nm-app-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // A copy would share the path, and whichever object died first would remove the directory
    // under the other.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is returned.
        std::ofstream(file(name)) << text;
        return file(name);
    }

  private:
    std::filesystem::path path_;
};

// Counts its frames into a label, and reports app-state calls as log lines.
struct FrameProbe : Component {
    // Has to be set before the first update, which dereferences it.
    Text* label = nullptr;
    long frames = 0;
    bool paused = false;

    void start() override { Debug::log("probe started"); }
    void update() override {
        label->setText(std::to_string(++frames));
        // A count above zero means that updates went on after the pause.
        if (paused) prefs().setInt("FramesInBackground", prefs().getInt("FramesInBackground") + 1);
    }
    void onApplicationPause(bool pause) override {
        paused = pause;
        Debug::log(pause ? "paused true" : "paused false");
    }
};

// Logs at the middle of every second of game time, counted from the scene's build.
struct Ticker : Component {
    void awake() override {
        // Ticks fall at 0.5, 1.5, 2.5 and so on, so a run of 3 seconds has three of them, with
        // none on a whole-second boundary where rounding could decide.
        invokeRepeating("tick", 0.5, 1.0, [] { Debug::log("tick"); });
    }
};

inline Button& addButton(World& world, GameObject& parent, const std::string& name,
                         std::function<void()> onClick) {
    GameObject& object = world.createUI(name, &parent);
    Button& button = object.addComponent<Button>();
    button.addOnClick(std::move(onClick));
    return button;
}

// Scene 0: widgets for every command family; scene 1: an empty second scene.
inline void registerTestScenes(Engine& engine) {
    engine.scenes().registerScene(0, "Widgets", [](Engine& e) {
        World& world = e.world();
        GameObject& canvas = world.createUI("Canvas");
        addButton(world, canvas, "Btn_Save", [&e] {
            e.prefs().setInt("Saved", 1);
            Debug::log("Saved tapped");
        });
        GameObject& hidden = world.createUI("Hidden", &canvas);
        // The button below is itself active and is hidden through this parent alone.
        hidden.setActive(false);
        addButton(world, hidden, "Btn_Hidden", [] { Debug::log("hidden tapped"); });
        addButton(world, canvas, "Btn_Locked", [] {}).interactable = false;
        Button& hold = addButton(world, canvas, "Btn_Hold", [] {});
        hold.addOnPointerDown([] { Debug::log("down"); });
        hold.addOnPointerUp([] { Debug::log("up"); });
        addButton(world, canvas, "Btn_Pause", [] { Time::setTimeScale(0.0); });
        addButton(world, canvas, "Btn_Facts", [] {
            const DeviceFacts& facts = Device::current();
            Debug::log("net " + std::to_string(facts.internetReachable) + " memory " +
                       std::to_string(facts.systemMemoryMB));
        });
        addButton(world, canvas, "Btn_Finish", [&e] {
            e.services().progression->newProgressionEvent(ProgressionStatus::Complete, "GameEnd_V6",
                                                          "Level_1");
        });
        // The line break and the quotes are characters that a one-line, quoted printout has to
        // escape.
        world.createUI("Label", &canvas).addComponent<Text>().setText("Line one\n\"two\"");
        GameObject& a = world.createUI("A", &canvas);
        a.rect().anchoredPosition = {200.0f, 100.0f};
        // Two objects share the name Item, one under A and one under B, so the name alone does not
        // pick one out.
        world.createUI("Item", &a);
        world.createUI("Item", &world.createUI("B", &canvas));
        GameObject& frames = world.createUI("Frames", &canvas);
        Text& label = frames.addComponent<Text>();
        frames.addComponent<FrameProbe>().label = &label;
        world.create("Ticker").addComponent<Ticker>();
    });
    engine.scenes().registerScene(1, "Second", [](Engine& e) { e.world().create("SecondRoot"); });
}

struct SimResult {
    int code = 0;
    std::string out;
    std::string err;
    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        // getline drops the line ends: "a\nb\n" gives two entries and no empty third, and empty
        // output gives none.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Runs `nearmiss sim` in process on the test scenes with the given arguments after "sim".
inline SimResult simulate(const std::vector<std::string>& args) {
    std::vector<std::string> all{"sim"};
    all.insert(all.end(), args.begin(), args.end());
    const CommandLine options = parseCommandLine(all);
    // A parse error marks the test as failed but does not stop it; the run still goes ahead.
    EXPECT_EQ(options.error, "");
    std::ostringstream out;
    std::ostringstream err;
    const LogCapture quiet;
    SimResult result;
    result.code =
        Simulator(options, AppParts{registerTestScenes, openPrefStore, {}}, out, err).run();
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Runs a script given as text; its file is "s.nms" in `dir`.
inline SimResult simulateScript(const TempDir& dir, const std::string& script,
                                std::vector<std::string> args = {}) {
    // The script goes in front and `args` follow it. A second call with the same `dir` overwrites
    // s.nms.
    args.insert(args.begin(), {"--script", dir.write("s.nms", script).string()});
    return simulate(args);
}

}  // namespace nm::test
