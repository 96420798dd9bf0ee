#include "app/AdScriptCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "ads/sdk/AdScriptCommand.h"
#include "ads/sdk/SimulatedAdNetworks.h"
#include "app/ScriptError.h"
#include "app/ScriptRunner.h"

namespace nm {
namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

}  // namespace

void addAdScriptCommands(ScriptRunner& runner, std::function<SimulatedAdNetworks&()> target) {
    // Lines are tried on networks of their own when the script is read, so that a bad one is
    // refused before anything runs. Created on first use: it runs a worker thread.
    auto scratch = std::make_shared<std::unique_ptr<SimulatedAdNetworks>>();
    auto parser = [scratch, target](ScriptArgs& args) -> ScriptRunner::Action {
        std::vector<std::string> words{args.command()};
        while (!args.empty()) words.push_back(args.name("WORD"));
        // Whether an ad is on screen is known only when the line runs.
        const bool close = words.size() == 2 && words[0] == "ads" && words[1] == "close";
        if (!close) {
            if (!*scratch) *scratch = std::make_unique<SimulatedAdNetworks>();
            const std::string problem = applyAdScriptCommand(**scratch, words);
            if (!problem.empty()) throw ScriptError(problem);
        }
        return [words, target](ScriptContext& c) {
            const std::string problem = applyAdScriptCommand(target(), words);
            c.expect(problem.empty(), joined(words) + " applied", problem);
        };
    };
    runner.addCommand("ads", parser);
    runner.addCommand("consent", parser);
}

}  // namespace nm
