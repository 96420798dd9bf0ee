#pragma once

namespace nm {

struct AdNetworks;
class Analytics;
class CrashReporter;
class ProgressionAnalytics;
class RemoteConfigService;

// The outside services the game reports to and reads from, chosen by the app (real clients),
// the simulator (scripted ones) or a test. A service left empty is one the build has none of.
struct AppServices {
    RemoteConfigService* remoteConfig = nullptr;
    ProgressionAnalytics* progression = nullptr;
    Analytics* analytics = nullptr;
    CrashReporter* crashReporter = nullptr;
    AdNetworks* ads = nullptr;
    // Test builds' debug actions in the main menu (the command line's --debug). A player's menu
    // never offers them: one of them deletes the whole profile.
    bool debugActions = false;
};

}  // namespace nm
