#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ads/sdk/AdFormat.h"
#include "ads/sdk/SecondNetworkSdk.h"

namespace nm {

// How one ad format behaves. Every load either never answers (hang), fails with an error, or
// answers with an ad (fill) or without one (no fill); the rates are applied in that order, so
// with no hangs and no errors `fillRate` is the share of loads that fill.
struct AdFormatSettings {
    double fillRate = 0.9;
    double latencySeconds = 3.0;  // real time from the load call to its answer
    double loadFailureRate = 0.03;
    double displayFailureRate = 0.01;  // full-screen formats only
    double hangRate = 0.01;
    double showSeconds = 5.0;  // a shown full-screen ad closes by itself after this long

    friend bool operator==(const AdFormatSettings&, const AdFormatSettings&) = default;
};

enum class ConsentOutcome { Agree, Refuse, Error };

struct SimulatedConsentSettings {
    double latencySeconds = 0.5;
    std::string updateError;  // not empty: the information update fails with this text
    bool formAvailable = false;
    ConsentOutcome outcome = ConsentOutcome::Agree;
    std::string formError = "Consent form could not be shown";  // the text of outcome Error
    double formSeconds = 3.0;  // how long the player takes to answer the form

    friend bool operator==(const SimulatedConsentSettings&,
                           const SimulatedConsentSettings&) = default;
};

// Second-network callbacks are delivered on a worker thread. Awaited: at the end of each tick
// the worker is given what fell due and waited for, so runs with a manual clock are repeatable.
// Free: the worker delivers whenever it gets to it, as a real SDK does (soak tests,
// ThreadSanitizer).
enum class WorkerDelivery { Awaited, Free };

struct SimulatedSecondNetworkSettings {
    double initLatencySeconds = 1.0;
    bool initHang = false;
    bool initStatus = true;  // false: the initialisation completes without a status
    std::map<std::string, AdapterState> adapters{{"SecondNetwork", AdapterState::Ready},
                                                 {"MediationAdapterA", AdapterState::Ready},
                                                 {"MediationAdapterB", AdapterState::NotReady}};
    WorkerDelivery delivery = WorkerDelivery::Awaited;
};

// Everything the simulated ad networks can be told. The defaults make a normal session: ads
// load in a few seconds and mostly fill.
struct SimulatedAdSettings {
    SimulatedAdSettings();

    uint64_t seed = 1;
    std::array<AdFormatSettings, kAdFormats.size()> formats;
    SimulatedConsentSettings consent;
    double mediationInitLatencySeconds = 1.5;
    bool mediationInitHang = false;
    SimulatedSecondNetworkSettings secondNetwork;

    AdFormatSettings& format(AdFormat f) { return formats[static_cast<size_t>(f)]; }
    const AdFormatSettings& format(AdFormat f) const { return formats[static_cast<size_t>(f)]; }

    // Reads a settings file (`--ads FILE`). Keys left out keep their defaults; an unknown key, a
    // wrong type or a value out of range is refused with a message naming the key.
    static std::optional<SimulatedAdSettings> fromJson(std::string_view text, std::string& error);
};

std::string_view consentOutcomeName(ConsentOutcome outcome);
std::optional<ConsentOutcome> consentOutcomeFromName(std::string_view name);

}  // namespace nm
