#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ads/sdk/SimulatedAdSettings.h"
#include "app/AppParts.h"
#include "app/RunServices.h"
#include "app/SoakRecord.h"

namespace nm {

class Engine;
class ScriptContext;
class SimulatedAdNetworks;
class SoakAdReferee;
class SqlitePrefStore;

// One session of `nearmiss soak`: the whole app, headless on a simulated clock, with the real
// preference store and analytics queue in the soak's folder, played by random steps. Each
// step taps one of the buttons a player could reach, now and then takes the network away or
// gives it back, changes how the ad networks answer, closes an ad early or leaves the app for a
// while, then lets a random stretch of game time pass and checks every invariant. Everything
// random derives from the soak's seed and the session's number.
class SoakSession {
  public:
    using Sink = std::function<void(const SoakRecord&)>;

    struct Settings {
        uint64_t seed = 1;
        long session = 0;
        std::filesystem::path folder;
    };

    // Records go to `sink`: each step as it starts, each store write, the end or a fault.
    SoakSession(Settings settings, AppParts parts, Sink sink);

    // Plays every step unless the app quits first; false after a broken invariant.
    bool play();

    static long stepCount(uint64_t seed, long session);
    static uint64_t derivedSeed(uint64_t seed, long session, uint64_t purpose);
    static std::filesystem::path storeFile(const std::filesystem::path& folder);

  private:
    static constexpr double kFps = 30.0;

    // Null after telling why the store did not open cleanly.
    std::unique_ptr<SqlitePrefStore> openStore();
    // False after telling why the analytics queue did not open cleanly.
    bool openServices(Engine& engine, std::optional<RunServices>& services);
    // False after a broken invariant.
    bool playSteps(Engine& engine, ScriptContext& context, SimulatedAdNetworks& ads,
                   SoakAdReferee& referee);
    void act(Engine& engine, ScriptContext& context, SimulatedAdNetworks& ads,
             SoakAdReferee& referee);
    void tapSomething(Engine& engine);
    void setNetwork(Engine& engine, SimulatedAdNetworks& ads, SoakAdReferee& referee, bool online);
    void randomiseOutcomes(SimulatedAdNetworks& ads, bool online);
    SimulatedAdSettings startingAdSettings();
    double stepSeconds();
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    double between(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    void fail(long step, const std::vector<std::string>& faults);

    Settings settings_;
    AppParts parts_;
    Sink sink_;
    std::mt19937_64 random_;
    // How the ad networks answer while online; offline every load fails.
    std::vector<AdFormatSettings> outcomes_;
    long checks_ = 0;
    SoakRecord::Tally tally_;
    std::set<std::string> tapped_;  // paths of the buttons tapped this session
};

}  // namespace nm
