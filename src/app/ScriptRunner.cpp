/*
 * Reads a script into steps and then runs them. load splits each line, parseLine finds the command
 * and lets its parser turn the arguments into an action, and run calls the actions in order. A
 * whole script is parsed before its first action, so a bad last line stops it before anything has
 * happened. Commands must be registered before load, as names are looked up there.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/MessageText.h"
#include "app/ScriptCommands.h"
#include "app/ScriptError.h"
#include "platform/Engine.h"

namespace nm {

ScriptRunner::ScriptRunner() {
    addBuiltInCommands(*this);
}

void ScriptRunner::addCommand(std::string name, Parser parser) {
    // Words are spaces plus one, so `pref set` counts two; parseLine uses the maximum to limit its
    // search.
    const size_t words = 1 + static_cast<size_t>(std::count(name.begin(), name.end(), ' '));
    longestName_ = std::max(longestName_, words);
    commands_[std::move(name)] = std::move(parser);
}

ScriptRunner::Action ScriptRunner::parseLine(std::vector<ScriptToken> tokens) const {
    // The longest run of leading bare words that names a command.
    size_t bare = 0;
    while (bare < tokens.size() && bare < longestName_ && !tokens[bare].quoted) ++bare;
    // Longest first, so `pref set` would win over a command named `pref`. With names of up to two
    // words, `tap Play` is tried and not found, then `tap` is, leaving Play as the argument.
    // tokens must not be empty, which load ensures.
    for (size_t words = bare; words > 0; --words) {
        std::string name = tokens[0].text;
        for (size_t i = 1; i < words; ++i) name += " " + tokens[i].text;
        auto it = commands_.find(name);
        if (it == commands_.end()) continue;
        ScriptArgs args(name, {std::make_move_iterator(tokens.begin() + words),
                               std::make_move_iterator(tokens.end())});
        Action action = it->second(args);
        args.finish();
        return action;
    }

    std::string shown = tokens[0].quoted ? quoteScriptText(tokens[0].text) : tokens[0].text;
    if (tokens.size() > 1 && !tokens[1].quoted) shown += " " + tokens[1].text;
    shown = clipForMessage(shown);
    std::string family;
    // Lists the commands sharing the first word, so `expect foo` shows the `expect` checks.
    for (const auto& [name, parser] : commands_) {
        if (name.starts_with(tokens[0].text + " ")) family += (family.empty() ? "" : ", ") + name;
    }
    throw ScriptError("unknown command " + shown + (family.empty() ? "" : " (" + family + ")"));
}

void ScriptRunner::load(std::istream& in, const std::string& fileName) {
    std::vector<Step> steps;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        try {
            auto tokens = ScriptTokenizer::split(text);
            if (tokens.empty()) continue;
            steps.push_back({number, parseLine(std::move(tokens))});
        } catch (const ScriptError& e) {
            throw ScriptError(fileName + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    // Reached only when every line has parsed, so a failed load leaves the earlier script in
    // place.
    loaded_ = true;
    fileName_ = fileName;
    steps_ = std::move(steps);
}

// Read whole before it is parsed: a device or a huge file would fill memory, and a directory
// would read as an empty script.
void ScriptRunner::loadFile(const std::filesystem::path& path) {
    constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) throw ScriptError("cannot read script " + path.string());
    if (!std::filesystem::is_regular_file(status)) {
        throw ScriptError("cannot read script " + path.string() + ": not a regular file");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxBytes) {
        throw ScriptError("cannot read script " + path.string() + ": larger than 1 MB");
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that cannot be opened, or that shrank since its size was taken, fails here; an empty
    // one reads zero bytes and gives a script without steps.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        throw ScriptError("cannot read script " + path.string());
    }
    std::istringstream lines(text);
    load(lines, path.string());
}

void ScriptRunner::run(ScriptContext& context) const {
    for (const Step& step : steps_) {
        context.setLocation(fileName_, step.line);
        // Tested before each step, so a quit on the last line is no failure, while a line after it
        // is, and the run stops there.
        if (context.engine().quitRequested()) {
            context.fail("the app to be running", "quit");
            return;
        }
        // A command meets a whole scene, as a player's input does.
        context.engine().scenes().finishBuild();
        step.action(context);
    }
}

}  // namespace nm
