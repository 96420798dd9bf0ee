#pragma once

namespace nm {

class ConsentSdk;
class MediationSdk;
class SecondNetworkSdk;

// The ad SDKs of one run, chosen by whoever builds the engine: the app and the simulator hand in
// the simulated networks, tests the scripted doubles. They must outlive the ad manager; an SDK
// left empty is one the build has none of.
struct AdNetworks {
    ConsentSdk* consent = nullptr;
    MediationSdk* mediation = nullptr;
    SecondNetworkSdk* secondNetwork = nullptr;
};

}  // namespace nm
