#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "app/ScriptArgs.h"
#include "app/ScriptContext.h"

namespace nm {

// Reads a simulator script whole, then runs it line by line against a ScriptContext. Commands
// come from a table: a parser takes the line's arguments (throwing ScriptError when they are
// bad) and returns the action that runs later, so a broken script stops before anything runs.
class ScriptRunner {
  public:
    using Action = std::function<void(ScriptContext&)>;
    using Parser = std::function<Action(ScriptArgs& args)>;

    // Comes with the built-in commands (see ScriptCommands.cpp).
    ScriptRunner();

    // `name` is one or more words ("tap", "expect pref"); the longest registered name that
    // starts a line wins. A later registration of the same name replaces the earlier one.
    void addCommand(std::string name, Parser parser);

    // Both throw ScriptError, "FILE:LINE: message" for the first bad line; nothing of a bad
    // script is kept.
    void load(std::istream& in, const std::string& fileName);
    void loadFile(const std::filesystem::path& path);
    bool loaded() const { return loaded_; }

    // Runs every loaded line in order. When the app quits before the last line, the rest is
    // not run and counts as one failure.
    void run(ScriptContext& context) const;

  private:
    struct Step {
        int line;
        Action action;
    };

    Action parseLine(std::vector<ScriptToken> tokens) const;

    std::map<std::string, Parser, std::less<>> commands_;
    size_t longestName_ = 1;  // in words
    bool loaded_ = false;
    std::string fileName_;
    std::vector<Step> steps_;
};

}  // namespace nm
