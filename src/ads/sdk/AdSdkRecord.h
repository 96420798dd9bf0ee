#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nm {

// One call into an ad SDK or one event out of it, as traced and as recorded by the scripted
// doubles. `name` is the operation or event as the interface names it ("loadInterstitial",
// "interstitialLoaded"); details are its arguments and outcome as text.
struct AdSdkRecord {
    using Details = std::vector<std::pair<std::string, std::string>>;

    std::string network;
    std::string name;
    Details details;

    static constexpr std::string_view kConsent = "consent";
    static constexpr std::string_view kMediation = "mediation";
    static constexpr std::string_view kSecondNetwork = "second_network";

    // The value of a detail, or "" when the record has none of that key.
    std::string detail(std::string_view key) const;
    // "name key=value key=value", for traces and test messages.
    std::string text() const;
};

}  // namespace nm
