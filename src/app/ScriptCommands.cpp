// The built-in commands of simulator scripts:
//   time:        advance SECONDS, frames N
//   widgets:     tap NAME, press NAME, release NAME
//   preferences: pref set int|float|string KEY VALUE, pref delete KEY
//   checks:      expect pref|nopref|scene|active|inactive|text|log|timescale ...
//   the app:     load N, net on|off, memory MB, background, foreground, quit, kill
#include "app/ScriptCommands.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>

#include "app/CommandLine.h"
#include "app/ScriptError.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace nm {
namespace {

using Action = ScriptRunner::Action;

// Frames of a script line; a billion frames of 1/60 s is over six months of play.
constexpr long long kMaxFrames = 1'000'000'000;
// Bounds a scene number while the script is read, which also keeps the cast to int exact; whether
// the build has such a scene is only known when the line runs.
constexpr long long kMaxSceneIndex = 1'000;

// The button a widget command presses, or null after failing the line.
Button* pressableButton(ScriptContext& context, const std::string& name) {
    // Each way out with null has recorded exactly one failure, findOne doing so for a missing or
    // ambiguous name. Callers must therefore add nothing on null, and count the pass themselves on
    // success. The tests run in order and only the first obstacle is reported, so a button both
    // inactive and disabled says `inactive`.
    GameObject* object = context.findOne(name);
    if (!object) return nullptr;
    auto* button = object->getComponent<Button>();
    if (!button) {
        context.fail(name + " to be a button", "no button");
    } else if (!object->activeInHierarchy()) {
        context.fail(name + " to be active", "inactive");
    } else if (!button->enabled()) {
        context.fail(name + " to be enabled", "disabled");
    } else if (!button->interactable) {
        context.fail(name + " to be interactable", "not interactable");
    } else {
        return button;
    }
    return nullptr;
}

// The stored type is shown because it decides the match: `expect pref coins 3` against a stored
// string reports `expected pref coins = 3, got "3" (string)`.
std::string describe(const PrefStore::Value& value) {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i) + " (int)";
    if (auto* f = std::get_if<float>(&value)) return formatScriptNumber(*f) + " (float)";
    return quoteScriptText(std::get<std::string>(value)) + " (string)";
}

std::string describe(const ScriptValue& value) {
    if (auto* n = std::get_if<double>(&value)) return formatScriptNumber(*n);
    return quoteScriptText(std::get<std::string>(value));
}

// A quoted text matches only a string key, and a number only an int or float key; nothing is
// converted between text and number.
bool matches(const PrefStore::Value& stored, const ScriptValue& wanted) {
    if (auto* text = std::get_if<std::string>(&wanted)) {
        auto* s = std::get_if<std::string>(&stored);
        return s && *s == *text;
    }
    const double number = std::get<double>(wanted);
    // Widening an int to double is exact, so a stored 3 matches 3 and 3.0 but not 3.5.
    if (auto* i = std::get_if<int>(&stored)) return static_cast<double>(*i) == number;
    // A float key holds what the script's number rounds to as a float.
    if (auto* f = std::get_if<float>(&stored)) {
        // For 0.1 the stored float is about 0.1000000015, which as a double differs from 0.1, so
        // the script's number is rounded first. The FLT_MAX test comes before the cast because
        // converting a double beyond a float's range is undefined.
        return std::fabs(number) <= FLT_MAX && *f == static_cast<float>(number);
    }
    return false;
}

void addTimeCommands(ScriptRunner& runner) {
    runner.addCommand("advance", [](ScriptArgs& args) -> Action {
        const double seconds = args.number("SECONDS");
        // number has already refused nan and inf, so these two comparisons cover the rest. The
        // check runs while the script is read, so a bad length stops it before a frame runs.
        if (seconds < 0.0 || seconds > kMaxSimulatedSeconds) {
            throw ScriptError("advance: SECONDS must be from 0 to " +
                              std::to_string(static_cast<long>(kMaxSimulatedSeconds)) + ", got " +
                              formatScriptNumber(seconds));
        }
        return [seconds](ScriptContext& c) { c.advance(seconds); };
    });
    runner.addCommand("frames", [](ScriptArgs& args) -> Action {
        const long long count = args.integer("N", 0, kMaxFrames);
        return [count](ScriptContext& c) { c.runFrames(count); };
    });
}

void addWidgetCommands(ScriptRunner& runner) {
    // The name is looked up when the line runs, not when it is read, so a button that an earlier
    // line brought into being can be tapped.
    runner.addCommand("tap", [](ScriptArgs& args) -> Action {
        std::string name = args.name("NAME");
        return [name](ScriptContext& c) {
            if (Button* button = pressableButton(c, name)) {
                button->click();
                c.pass();
            }
        };
    });
    runner.addCommand("press", [](ScriptArgs& args) -> Action {
        std::string name = args.name("NAME");
        return [name](ScriptContext& c) {
            if (Button* button = pressableButton(c, name)) {
                button->pointerDown();
                c.pass();
            }
        };
    });
    runner.addCommand("release", [](ScriptArgs& args) -> Action {
        std::string name = args.name("NAME");
        return [name](ScriptContext& c) {
            // Unlike in tap and press, finding a usable button is not yet a pass: the result of
            // pointerUp decides, and makes the line's one entry in the tally.
            Button* button = pressableButton(c, name);
            if (!button) return;
            c.expect(button->pointerUp(), name + " to be pressed", "not pressed");
        };
    });
}

void addPrefCommands(ScriptRunner& runner) {
    runner.addCommand("pref set", [](ScriptArgs& args) -> Action {
        // TYPE is read first because it decides how VALUE is read: `pref set int coins 2.5` is
        // refused at load, while the float form takes it. The tally is left alone, since setting a
        // value checks nothing.
        const std::string type = args.choice("TYPE", {"int", "float", "string"});
        std::string key = args.name("KEY");
        if (type == "int") {
            const int value = static_cast<int>(args.integer("VALUE", INT_MIN, INT_MAX));
            return [key, value](ScriptContext& c) { c.engine().prefs().setInt(key, value); };
        }
        if (type == "float") {
            const double value = args.number("VALUE");
            // Checked here so that the cast in the action below stays within a float's range.
            if (std::fabs(value) > FLT_MAX) {
                throw ScriptError("pref set: VALUE is out of the range of a float");
            }
            return [key, value](ScriptContext& c) {
                c.engine().prefs().setFloat(key, static_cast<float>(value));
            };
        }
        std::string value = args.text("VALUE");
        return [key, value](ScriptContext& c) { c.engine().prefs().setString(key, value); };
    });
    runner.addCommand("pref delete", [](ScriptArgs& args) -> Action {
        std::string key = args.name("KEY");
        return [key](ScriptContext& c) { c.engine().prefs().deleteKey(key); };
    });
}

void addStateChecks(ScriptRunner& runner) {
    runner.addCommand("expect pref", [](ScriptArgs& args) -> Action {
        std::string key = args.name("KEY");
        ScriptValue wanted = args.value("VALUE");
        return [key, wanted](ScriptContext& c) {
            // The key is read once, so the check and the message describe the same value; a
            // missing key fails as `no value`, whatever was wanted.
            auto stored = c.engine().prefs().get(key);
            c.expect(stored && matches(*stored, wanted), "pref " + key + " = " + describe(wanted),
                     stored ? describe(*stored) : "no value");
        };
    });
    runner.addCommand("expect nopref", [](ScriptArgs& args) -> Action {
        std::string key = args.name("KEY");
        return [key](ScriptContext& c) {
            auto stored = c.engine().prefs().get(key);
            c.expect(!stored, "no pref " + key, stored ? describe(*stored) : "");
        };
    });
    runner.addCommand("expect scene", [](ScriptArgs& args) -> Action {
        const int index = static_cast<int>(args.integer("N", 0, kMaxSceneIndex));
        return [index](ScriptContext& c) {
            const int active = c.engine().scenes().activeSceneIndex();
            c.expect(active == index, "scene " + std::to_string(index), std::to_string(active));
        };
    });
    runner.addCommand("expect timescale", [](ScriptArgs& args) -> Action {
        const double wanted = args.number("X");
        return [wanted](ScriptContext& c) {
            const double scale = c.engine().time().timeScale;
            // Compared with an absolute tolerance: 0.5 accepts 0.5000000001, off by 1e-10, but not
            // 0.500001.
            c.expect(std::fabs(scale - wanted) <= 1e-9, "timescale " + formatScriptNumber(wanted),
                     formatScriptNumber(scale));
        };
    });
    runner.addCommand("expect log", [](ScriptArgs& args) -> Action {
        std::string line = args.text("TEXT");
        return [line](ScriptContext& c) {
            // Matches a whole log line exactly, not a part of one, among the lines recorded since
            // the context was created. A match is not used up, so the same line can satisfy
            // several checks.
            c.expect(c.logged(line), "log " + quoteScriptText(line), "no such line");
        };
    });
}

void addObjectChecks(ScriptRunner& runner) {
    // Builds the parser for both commands in three stages: wantActive is fixed at registration,
    // the name when the script is read, and the object is looked up when the line runs.
    auto activity = [](bool wantActive) {
        return [wantActive](ScriptArgs& args) -> Action {
            std::string name = args.name("NAME");
            return [name, wantActive](ScriptContext& c) {
                GameObject* object = c.findOne(name);
                // findOne has already counted the failure, so `expect inactive` on a missing
                // object fails rather than passes.
                if (!object) return;
                const bool active = object->activeInHierarchy();
                c.expect(active == wantActive, name + (wantActive ? " active" : " inactive"),
                         active ? "active" : "inactive");
            };
        };
    };
    runner.addCommand("expect active", activity(true));
    runner.addCommand("expect inactive", activity(false));
    runner.addCommand("expect text", [](ScriptArgs& args) -> Action {
        std::string name = args.name("NAME");
        std::string wanted = args.text("TEXT");
        return [name, wanted](ScriptContext& c) {
            GameObject* object = c.findOne(name);
            if (!object) return;
            const std::string want = "text " + quoteScriptText(wanted) + " on " + name;
            auto* text = object->getComponent<Text>();
            if (!text) {
                c.fail(want, "no text");
                return;
            }
            c.expect(text->text() == wanted, want, quoteScriptText(text->text()));
        };
    });
}

void addAppCommands(ScriptRunner& runner) {
    runner.addCommand("load", [](ScriptArgs& args) -> Action {
        const int index = static_cast<int>(args.integer("N", 0, kMaxSceneIndex));
        return [index](ScriptContext& c) {
            SceneManager& scenes = c.engine().scenes();
            // Noted before the request, because loadPending can only show that this load was
            // refused if nothing was pending earlier. If it was false and stays false, the scene
            // is reported as not in the build.
            const bool wasPending = scenes.loadPending();
            scenes.loadScene(index);
            if (!wasPending && !scenes.loadPending()) {
                c.fail("scene " + std::to_string(index) + " in the build", "no such scene");
            }
        };
    });
    runner.addCommand("net", [](ScriptArgs& args) -> Action {
        const bool on = args.choice("on|off", {"on", "off"}) == "on";
        return [on](ScriptContext& c) { c.engine().device().facts().internetReachable = on; };
    });
    runner.addCommand("memory", [](ScriptArgs& args) -> Action {
        const int megabytes = static_cast<int>(args.integer("MB", 1, INT_MAX));
        return [megabytes](ScriptContext& c) {
            c.engine().device().facts().systemMemoryMB = megabytes;
        };
    });
    runner.addCommand("background", [](ScriptArgs&) -> Action {
        // Goes through the context rather than straight to the engine, because the context must
        // also switch to moving the clock without running frames.
        return [](ScriptContext& c) { c.background(); };
    });
    runner.addCommand("foreground", [](ScriptArgs&) -> Action {
        return [](ScriptContext& c) { c.foreground(); };
    });
    runner.addCommand("quit", [](ScriptArgs&) -> Action {
        // Only asks for the quit. The script runner sees the request before the next line and
        // fails that line, so `quit` belongs at the end of a script.
        return [](ScriptContext& c) { c.engine().requestQuit(); };
    });
    // As the system ends an app it has no room for: at once, with nothing closed or flushed
    // but the script's own tally.
    runner.addCommand("kill", [](ScriptArgs&) -> Action {
        return [](ScriptContext& c) {
            // Written and flushed first, since SIGKILL cannot be caught and ends the process
            // without running destructors.
            c.writeSummary();
            std::raise(SIGKILL);
        };
    });
}

}  // namespace

// Called from the ScriptRunner constructor, so a command added later under one of these names
// replaces the built-in.
void addBuiltInCommands(ScriptRunner& runner) {
    addTimeCommands(runner);
    addWidgetCommands(runner);
    addPrefCommands(runner);
    addStateChecks(runner);
    addObjectChecks(runner);
    addAppCommands(runner);
}

}  // namespace nm
