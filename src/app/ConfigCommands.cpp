/*
 * Registers the script lines that steer the simulated remote configuration and check what the game
 * holds. Arguments are parsed when a line is read, and the returned action carries them until the
 * run reaches it. Values travel as text, so a number is formatted the same way whether it is
 * served or expected. The check reads the game's own manager instead of the service, so it tests
 * what reached the game, not what was served.
 */
#include "app/ConfigCommands.h"

#include <memory>

#include "app/ScriptArgs.h"
#include "app/ScriptContext.h"
#include "app/ScriptError.h"
#include "platform/services/ScriptedRemoteConfigService.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {
namespace {

using Action = ScriptRunner::Action;
using ServiceLookup = std::function<ScriptedRemoteConfigService*()>;

// Runs `fn` on the simulated service, or fails the line when a real server is configured.
template <class Fn>
Action onService(std::shared_ptr<ServiceLookup> lookup, Fn fn) {
    // The service is asked for anew each time the action runs, so no action carries a pointer from
    // one run into the next.
    return [lookup, fn](ScriptContext& c) {
        ScriptedRemoteConfigService* service = (*lookup)();
        if (!service) {
            c.fail("the simulated remote configuration", "a real server (--remote-config)");
            return;
        }
        fn(c, *service);
    };
}

// A string passes as it stands; anything else is taken to be a double.
std::string valueText(const ScriptValue& value) {
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    return formatScriptNumber(std::get<double>(value));
}

}  // namespace

void addConfigCommands(ScriptRunner& runner,
                       std::function<ScriptedRemoteConfigService*()> service) {
    auto lookup = std::make_shared<ServiceLookup>(std::move(service));
    runner.addCommand("config", [lookup](ScriptArgs& args) -> Action {
        std::string key = args.name("KEY");
        std::string value = valueText(args.value("VALUE"));
        return onService(lookup, [key, value](ScriptContext&, ScriptedRemoteConfigService& s) {
            s.serve(key, value);
        });
    });
    runner.addCommand("config status", [lookup](ScriptArgs& args) -> Action {
        const std::string word =
            args.choice("STATUS", {"success", "failure", "pending", "cancelled", "faulted"});
        ScriptedRemoteConfigService::Answer answer{};
        ScriptedRemoteConfigService::parseAnswer(word, answer);
        return onService(lookup, [answer](ScriptContext&, ScriptedRemoteConfigService& s) {
            s.setAnswer(answer);
        });
    });
    runner.addCommand("expect config", [](ScriptArgs& args) -> Action {
        std::string key = args.name("KEY");
        std::string wanted = valueText(args.value("VALUE"));
        return [key, wanted](ScriptContext& c) {
            const RemoteConfigManager* config = RemoteConfigManager::instance.get();
            // A missing manager and an unknown key both leave this empty, and the expectation then
            // fails with "no such value".
            const std::optional<std::string> held =
                config ? config->value(key) : std::optional<std::string>();
            // The comparison is of exact text, not of numbers: a held "0.50" does not match a
            // wanted "0.5".
            c.expect(held && *held == wanted, key + " = " + quoteScriptText(wanted),
                     held ? quoteScriptText(*held) : std::string("no such value"));
        };
    });
    runner.addCommand("config fetch", [lookup](ScriptArgs&) -> Action {
        return onService(lookup, [](ScriptContext& c, ScriptedRemoteConfigService& s) {
            // The answer is the test itself: false means no fetch was waiting, and the line fails.
            c.expect(s.answerNow(), "a fetch waiting for an answer", "no fetch waiting");
        });
    });
}

}  // namespace nm
