/*
 * Adds two script commands that check which analytics events a run has sent. Each command works in
 * two phases: parsing reads the arguments and builds an action, and the action later asks the
 * shared lookup for the recorded events, counts the matches and reports through the script
 * context. Because the lookup is called when the action runs, a check sees what has been recorded
 * by then, not at parse time.
 */
#include "app/AnalyticsCommands.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "app/ScriptArgs.h"
#include "app/ScriptContext.h"
#include "platform/services/RecordingAnalytics.h"

namespace nm {
namespace {

using Action = ScriptRunner::Action;
using EventsLookup = std::function<const RecordingAnalytics*()>;

// At most 1,000,000, so the cast from long long to long loses nothing even where long has 32 bits.
constexpr long long kMaxCount = 1'000'000;

// How many events named `name` (with `second` as their second name, when given) were sent.
long countEvents(const RecordingAnalytics& events, const std::string& name,
                 const std::optional<std::string>& second) {
    return std::count_if(events.events().begin(), events.events().end(),
                         [&](const AnalyticsEvent& event) {
                             // Without `second` the name alone decides, whatever second name the
                             // event carries.
                             return event.name == name && (!second || event.secondName == *second);
                         });
}

std::string describe(const std::string& name, const std::optional<std::string>& second) {
    return "event " + name + (second ? " " + *second : "");
}

Action onEvents(std::shared_ptr<EventsLookup> lookup,
                std::function<void(ScriptContext&, const RecordingAnalytics&)> check) {
    // Captures by value, since the action outlives the call that builds it.
    return [lookup, check](ScriptContext& c) {
        const RecordingAnalytics* events = (*lookup)();
        // No recording at all fails the check, even for `expect events NAME 0`.
        if (!events) {
            c.fail("recorded analytics events", "none recorded");
            return;
        }
        check(c, *events);
    };
}

}  // namespace

void addAnalyticsCommands(ScriptRunner& runner, std::function<const RecordingAnalytics*()> events) {
    auto lookup = std::make_shared<EventsLookup>(std::move(events));
    runner.addCommand("expect event", [lookup](ScriptArgs& args) -> Action {
        std::string name = args.name("NAME");
        std::optional<std::string> second;
        if (!args.empty()) second = args.name("SECOND");
        return onEvents(lookup, [name, second](ScriptContext& c, const RecordingAnalytics& e) {
            c.expect(countEvents(e, name, second) > 0, describe(name, second), "none sent");
        });
    });
    runner.addCommand("expect events", [lookup](ScriptArgs& args) -> Action {
        std::string name = args.name("NAME");
        const long wanted = static_cast<long>(args.integer("COUNT", 0, kMaxCount));
        return onEvents(lookup, [name, wanted](ScriptContext& c, const RecordingAnalytics& e) {
            const long sent = countEvents(e, name, std::nullopt);
            c.expect(sent == wanted, std::to_string(wanted) + " events " + name,
                     std::to_string(sent));
        });
    });
}

}  // namespace nm
