/*
 * Plays one session inside its own process and reports it through the sink. play opens the store
 * and analytics, builds the engine around them, loads the first scene and hands over to playSteps,
 * where each turn tells a Step, acts as a random player, lets time pass and checks the rules.
 * Faults are told as they are found and end the session without an End record. The player's
 * choices are drawn from random_, so adding, dropping or reordering a draw changes what a given
 * seed plays from there on.
 */
#include "app/SoakSession.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "ads/AdsManager.h"
#include "app/AppAdNetworks.h"
#include "app/AutopilotDriver.h"
#include "app/RunServices.h"
#include "app/ScriptContext.h"
#include "app/SoakAdReferee.h"
#include "app/SoakJournalStore.h"
#include "app/SoakProfileRules.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SqlitePrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiHitTest.h"
#include "profile/Scene.h"

namespace nm {
namespace {

constexpr Vec2 kScreen{1280.0f, 720.0f};
constexpr long kMinSteps = 10;
constexpr long kMaxSteps = 60;
constexpr double kNewButtonWeight = 6.0;

enum Purpose : uint64_t { kPlay = 1, kLength = 2 };

// Every step can be undone, so two different inputs never give the same output, while close inputs
// such as seeds 1 and 2 give results that look unrelated.
uint64_t splitMix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The buttons a tap could reach now: pressable, and on top at their centre, so those behind an
// open dialog are left out.
std::vector<Button*> reachableButtons(const World& world) {
    std::vector<Button*> buttons;
    for (GameObject* object : UiHitTest::drawOrder(world)) {
        Button* button = object->getComponent<Button>();
        if (!button || !button->canBePressed() || object->isDestroyed()) continue;
        const std::optional<UiRect> rect = RectLayout::screenRect(*object, kScreen);
        if (!rect) continue;
        const Vec2 centre{rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f};
        if (UiHitTest::at(world, centre, kScreen).button == button) buttons.push_back(button);
    }
    return buttons;
}

// Error lines logged while `open` runs.
template <class Open>
std::vector<std::string> errorsWhile(Open&& open) {
    std::vector<std::string> errors;
    const int listener = Debug::addListener([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error || line.starts_with("Analytics are off")) {
            errors.emplace_back(line);
        }
    });
    open();
    Debug::removeListener(listener);
    return errors;
}

}  // namespace

SoakSession::SoakSession(Settings settings, AppParts parts, Sink sink)
    : settings_(std::move(settings)),
      parts_(std::move(parts)),
      sink_(std::move(sink)),
      random_(derivedSeed(settings_.seed, settings_.session, kPlay)) {}

// The seed is mixed before the session goes in. A plain XOR of the two would give 3 both for seed
// 1 with session 2 and for seed 2 with session 1. The result depends on nothing but the arguments,
// so the watcher can work out a child's numbers without asking it.
uint64_t SoakSession::derivedSeed(uint64_t seed, long session, uint64_t purpose) {
    return splitMix(splitMix(splitMix(seed) ^ static_cast<uint64_t>(session)) ^ purpose);
}

// Gives 10 to 60, both included: a draw of 107 leaves 107 % 51 = 5, so 15 steps.
long SoakSession::stepCount(uint64_t seed, long session) {
    const uint64_t draw = derivedSeed(seed, session, kLength);
    return kMinSteps + static_cast<long>(draw % (kMaxSteps - kMinSteps + 1));
}

std::filesystem::path SoakSession::storeFile(const std::filesystem::path& folder) {
    return folder / "prefs.db";
}

// The order of the locals matters, as they are destroyed in reverse: the services and the referee
// are built on the engine and go before it, while the store and the clock outlast it.
bool SoakSession::play() {
    std::unique_ptr<SqlitePrefStore> file = openStore();
    if (!file) return false;
    SoakJournalStore store(std::move(file), sink_);
    ManualClock clock;
    // Before the engine, which it must outlive.
    AppAdNetworks ads(startingAdSettings());
    Engine engine(clock, store);
    const auto start = DateTime::fromCivil(2026, 1, 1, 8);
    // Each session starts 7 hours after the one before, so the time of day varies. The remainder
    // wraps within a year: session 1252 gives 8764 % 8760, only 4 hours after the start date
    // again.
    engine.wallClock().set(*start + TimeSpan::fromHours(settings_.session * 7 % (24 * 365)));
    engine.random().seed(static_cast<uint32_t>(random_()));
    // A link a tap opens goes to no browser: thousands of them would start real ones, and a
    // kill while one starts would leave it holding the store's lock.
    engine.device().setLinkOpener([](const std::string&) { return true; });
    std::optional<RunServices> services;
    if (!openServices(engine, services)) return false;
    SoakAdReferee referee(engine, ads.simulated().mediation());
    ads.simulated().setObserver(&referee);
    ads.attach(engine);
    std::ostringstream scriptOutput;
    ScriptContext context(engine, clock, 1.0 / kFps, scriptOutput);
    parts_.registerScenes(engine);
    if (chance(0.5)) AutopilotDriver::install(engine);
    engine.scenes().loadScene(0);
    engine.frame();

    const bool kept = playSteps(engine, context, ads.simulated(), referee);
    // ads outlives referee, so the pointer to it is taken back before referee is destroyed.
    ads.simulated().setObserver(nullptr);
    if (kept) {
        tally_.grants = referee.grants();
        tally_.shows = referee.shows();
        sink_(SoakRecord::sessionEnd(settings_.session, std::exchange(checks_, 0), tally_));
    }
    return kept;
}

std::unique_ptr<SqlitePrefStore> SoakSession::openStore() {
    std::unique_ptr<SqlitePrefStore> file;
    std::vector<std::string> faults =
        errorsWhile([&] { file = std::make_unique<SqlitePrefStore>(storeFile(settings_.folder)); });
    if (!file->persistent()) faults.push_back("the preference store did not open");
    if (faults.empty()) return file;
    fail(0, faults);
    return nullptr;
}

bool SoakSession::openServices(Engine& engine, std::optional<RunServices>& services) {
    const std::vector<std::string> faults = errorsWhile([&] {
        services.emplace(engine, RunServices::Options{.simulated = false,
                                                      .remoteConfigUrl = {},
                                                      .analyticsUrl = {},
                                                      .debugActions = false});
    });
    if (faults.empty()) return true;
    fail(0, faults);
    return false;
}

bool SoakSession::playSteps(Engine& engine, ScriptContext& context, SimulatedAdNetworks& ads,
                            SoakAdReferee& referee) {
    // The ad manager is made by the first scene; its grants are watched from then on.
    AdsManager* watched = nullptr;
    int paidListener = 0;
    const long steps = stepCount(settings_.seed, settings_.session);
    std::vector<std::string> faults;
    for (long step = 0; step < steps && !engine.quitRequested() && faults.empty(); ++step) {
        tally_.grants = referee.grants();
        tally_.shows = referee.shows();
        tally_.playing += engine.scenes().activeSceneIndex() == Scene::Gameplay;
        // Sent before the step acts, so it carries the checks of the step before and the tally up
        // to now. std::exchange sets the count back to zero, so no check is told twice.
        sink_(SoakRecord::stepStart(settings_.session, step, std::exchange(checks_, 0), tally_));
        if (AdsManager* now = AdsManager::Instance.get(); now && now != watched) {
            watched = now;
            paidListener =
                watched->rewardPaid.subscribe([&referee](int code) { referee.paid(code); });
        }
        act(engine, context, ads, referee);
        context.advance(stepSeconds());
        checks_ += SoakProfileRules::check(engine.prefs(), faults);
        checks_ += referee.check(faults);
        if (!faults.empty()) fail(step, faults);
    }
    // The listener holds a reference to referee, which dies with play. The manager may be gone
    // already, so the pointer is used only if it is still the current one.
    if (AdsManager::Instance.holds(watched)) watched->rewardPaid.unsubscribe(paidListener);
    return faults.empty();
}

void SoakSession::act(Engine& engine, ScriptContext& context, SimulatedAdNetworks& ads,
                      SoakAdReferee& referee) {
    // In a run the player mostly drives.
    const bool inRun = engine.scenes().activeSceneIndex() == Scene::Gameplay;
    if (chance(inRun ? 0.3 : 0.8)) tapSomething(engine);
    const bool online = engine.device().facts().internetReachable;
    if (chance(0.08)) setNetwork(engine, ads, referee, !online);
    if (chance(0.1)) randomiseOutcomes(ads, online);
    // The second draw is made only while an ad is up, so the run of random numbers also depends on
    // what the app does.
    if (ads.fullScreenAdShown() && chance(0.3)) ads.closeFullScreenAd();
    if (chance(0.03)) {
        context.background();
        context.advance(between(1.0, 3600.0));
        context.foreground();
    }
}

void SoakSession::tapSomething(Engine& engine) {
    engine.scenes().finishBuild();
    const std::vector<Button*> buttons = reachableButtons(engine.world());
    if (buttons.empty()) return;
    // A button not tapped yet this session is likelier, so that the player wanders deeper into
    // the screens instead of between the few that every screen links to.
    std::vector<double> weights;
    for (const Button* button : buttons) {
        // With one new button and four already tapped, the new one has 6 chances in 10.
        weights.push_back(tapped_.contains(button->gameObject().path()) ? 1.0 : kNewButtonWeight);
    }
    const size_t pick = std::discrete_distribution<size_t>(weights.begin(), weights.end())(random_);
    // The path is taken before the click, whose handler may change the scene and the button with
    // it.
    tapped_.insert(buttons[pick]->gameObject().path());
    buttons[pick]->click();
    ++tally_.taps;
}

void SoakSession::setNetwork(Engine& engine, SimulatedAdNetworks& ads, SoakAdReferee& referee,
                             bool online) {
    engine.device().facts().internetReachable = online;
    tally_.returns += online;
    randomiseOutcomes(ads, online);
    referee.networkChanged(online);
}

// Offline, every ad load fails at once, as a real SDK's does.
void SoakSession::randomiseOutcomes(SimulatedAdNetworks& ads, bool online) {
    for (AdFormatSettings& format : outcomes_) {
        format.fillRate = chance(0.2) ? 0.0 : between(0.3, 1.0);
        format.latencySeconds = between(0.2, 12.0);
        format.loadFailureRate = chance(0.5) ? 0.0 : between(0.0, 0.5);
        format.displayFailureRate = chance(0.7) ? 0.0 : between(0.0, 0.3);
        format.hangRate = chance(0.7) ? 0.0 : between(0.0, 0.2);
        format.showSeconds = between(1.0, 30.0);
    }
    ads.updateSettings([this, online](SimulatedAdSettings& s) {
        for (AdFormat f : kAdFormats) {
            // Works on a copy, so that the offline rates are not written into outcomes_. A hang
            // rate of zero makes the load fail instead of staying unanswered.
            AdFormatSettings format = outcomes_[static_cast<size_t>(f)];
            if (!online) {
                format.loadFailureRate = 1.0;
                format.hangRate = 0.0;
            }
            s.format(f) = format;
        }
    });
}

SimulatedAdSettings SoakSession::startingAdSettings() {
    SimulatedAdSettings settings;
    settings.seed = random_();
    settings.consent.formAvailable = chance(0.3);
    settings.consent.outcome = chance(0.1) ? ConsentOutcome::Refuse : ConsentOutcome::Agree;
    // randomiseOutcomes changes these entries but adds none, and then indexes them by AdFormat, so
    // they must be laid out here first.
    outcomes_.assign(settings.formats.begin(), settings.formats.end());
    return settings;
}

// One draw picks the band: a short wait 70 times in 100, a middling one 25 times and a long one 5
// times. The average is 0.7 * 0.85 + 0.25 * 5.75 + 0.05 * 70, about 5.5 seconds.
double SoakSession::stepSeconds() {
    const double draw = between(0.0, 1.0);
    if (draw < 0.7) return between(0.2, 1.5);
    if (draw < 0.95) return between(1.5, 10.0);
    return between(10.0, 130.0);
}

// Tells one Fault record per fault and stops nothing itself; the callers return false. Trouble
// before the first step is told as step 0.
void SoakSession::fail(long step, const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) {
        sink_(SoakRecord::fault("session " + std::to_string(settings_.session) + ", step " +
                                std::to_string(step) + ": " + fault));
    }
}

}  // namespace nm
