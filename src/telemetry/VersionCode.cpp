/*
 * Turns game and advertising happenings into named analytics events and log lines. The public
 * methods are thin wrappers that choose a name prefix, and where needed a stored key or a number,
 * then pass them to a few private helpers. Those helpers append the version text, update the
 * stored counter or flag, send the event if a service is present, and log it in either case.
 * Starting the component also launches a delayed routine that initialises the service.
 */
#include "telemetry/VersionCode.h"

#include <cmath>
#include <cstdio>

#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/services/ProgressionAnalytics.h"
#include "profile/PrefKeys.h"

namespace nm {
namespace {

using K = PrefKeys;

// Rich-text markup for the log only; the names sent to analytics stay untagged.
std::string colourTagged(std::string_view body) {
    return "<color=#00B5FF><b>" + std::string(body) + "</b></color>";
}

}  // namespace

InstanceSlot<VersionCode> VersionCode::instance{"VersionCode.instance"};

// Sets the version to 5 whatever value the field held before, so a different value assigned before
// start does not last.
void VersionCode::start() {
    startRoutine(DelayedGAInit());
    _CurrentVersionCode = 5.0f;
}

// Initialises analytics after a pause of 2 s on devices with at most 2500 MB of memory and 1 s on
// others. The wait runs in real time, so a stopped game clock does not hold it up.
Routine VersionCode::DelayedGAInit() {
    const bool lowMemory = Device::current().systemMemoryMB <= 2500;
    co_await WaitForSecondsRealtime{lowMemory ? 2.0 : 1.0};
    // Checked once, after the wait: if the device is offline at that moment the routine ends
    // without initialising, and it does not try again.
    if (!Device::current().internetReachable) co_return;
    if (ProgressionAnalytics* analytics = service()) analytics->initialize();
}

// Whole numbers are printed without a decimal part, so 5.0 gives "5", while 5.5 falls through to
// "%g" and gives "5.5". The result becomes part of event names, so a change of format here would
// split the data of every event.
std::string VersionCode::versionText() const {
    const float v = _CurrentVersionCode;
    // The finite test keeps NaN and infinity away from the cast, and the 1e9 bound keeps the value
    // within a 32-bit long, where a larger one would make the conversion undefined.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e9f) {
        return std::to_string(static_cast<long>(v));
    }
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Looked up on each call and possibly null. Callers test the result, so counters, flags and log
// lines carry on without a service.
ProgressionAnalytics* VersionCode::service() const {
    return engine().services().progression;
}

// Adds one to the stored counter, then sends and logs the new total. With 4 stored under the key
// for InterLoaded and version 5, it stores 5, sends "interLoaded_V5" with "count_5" as Complete,
// and logs "interLoaded  5". A missing key reads as 0, so the first event carries 1.
void VersionCode::counted(std::string_view key, std::string_view prefix, std::string_view label) {
    // `count` is shared by all counted events: it holds the total of whichever came last, and the
    // stored value is the one that matters.
    count = saturatingAdd(prefs().getInt(key, 0), 1);
    prefs().setInt(key, count);
    const std::string name = std::string(prefix) + versionText();
    if (ProgressionAnalytics* analytics = service()) {
        analytics->newProgressionEvent(ProgressionStatus::Complete, name,
                                       "count_" + std::to_string(count));
    }
    Debug::log(std::string(label) + std::to_string(count));
}

// Sends a number supplied by the caller and stores nothing. The word sent and the word logged can
// differ: ClassicLevelStart(3) at version 5 sends "GameStart_V5" with "Level_3" but logs
// "GameStart_V5Count_3".
void VersionCode::progression(ProgressionStatus status, std::string_view prefix,
                              std::string_view word, int number) {
    const std::string name = std::string(prefix) + versionText();
    if (ProgressionAnalytics* analytics = service()) {
        analytics->newProgressionEvent(status, name, std::string(word) + std::to_string(number));
    }
    // Splash logs its own word; every other progression event logs "Count_".
    const std::string_view logged = word == "count_" ? "count_" : "Count_";
    Debug::log(colourTagged(name + std::string(logged) + std::to_string(number)));
}

// Keeps a stored counter as counted() does, but reports Start instead of Complete and logs through
// progression() in the coloured form.
void VersionCode::countedProgression(std::string_view key, std::string_view prefix) {
    count = saturatingAdd(prefs().getInt(key, 0), 1);
    prefs().setInt(key, count);
    progression(ProgressionStatus::Start, prefix, "Count_", count);
}

// Sends the event only while the stored flag is 0.
void VersionCode::firstTimeDesign(std::string_view flag, std::string_view prefix) {
    if (prefs().getInt(flag, 0) != 0) return;
    // Set before sending and regardless of the service, so an event raised while no service is
    // present is used up too.
    prefs().setInt(flag, 1);
    design(prefix);
}

// Sends a name with no number attached: "Home_V" at version 5 becomes "Home_V5".
void VersionCode::design(std::string_view prefix) {
    const std::string name = std::string(prefix) + versionText();
    if (ProgressionAnalytics* analytics = service()) analytics->newDesignEvent(name);
    Debug::log(colourTagged(name));
}

// In this group the key selects the stored counter, the prefix forms the analytics name and the
// label appears only in the log. Changing a prefix starts a new event name while its count
// continues from the stored total; changing a key restarts the count.
void VersionCode::InterRequestLoad() {
    counted(K::INTER_REQUEST_LOAD_PP, "InterRequestLoad_V", "InterRequestLoad  ");
}
void VersionCode::InterLoaded() {
    counted(K::INTER_LOADED_PP, "interLoaded_V", "interLoaded  ");
}
void VersionCode::InterFailed() {
    counted(K::INTER_FAILED_PP, "interFailed_V", "interFailed  ");
}
void VersionCode::InterRequestLoadDelay() {
    counted(K::INTER_REQUEST_LOAD_DELAY_PP, "InterRequestLoadDelay_V", "InterRequestLoadDelay  ");
}
void VersionCode::InterDisplay_1() {
    counted(K::INTER_DISPLAY_1_PP, "InterDisplay_1_V", "InterDisplay_1  ");
}
void VersionCode::InterDisplayFailed_1() {
    counted(K::INTER_DISPLAY_FAILED_1_PP, "InterDisplayFailed_1_V", "InterDisplayFailed_1  ");
}
void VersionCode::InterClosed_1() {
    counted(K::INTER_CLOSED_1_PP, "InterClosed_1_V", "InterClosed_1  ");
}
void VersionCode::InterPaid_1() {
    counted(K::INTER_PAID_1_PP, "InterPaid_1_V", "InterPaid_1  ");
}
void VersionCode::InterRequestLoad_2() {
    counted(K::INTER_REQUEST_LOAD_2_PP, "InterRequestLoad_2_V", "InterRequestLoad_2  ");
}
void VersionCode::InterLoaded_2() {
    counted(K::INTER_LOADED_2_PP, "InterLoaded_2_V", "InterLoaded_2  ");
}
void VersionCode::InterFailed_2() {
    counted(K::INTER_FAILED_2_PP, "InterFailed_2_V", "InterFailed_2  ");
}
void VersionCode::InterRequestLoadDelay_2() {
    counted(K::INTER_REQUEST_LOAD_DELAY_2_PP, "InterRequestLoadDelay_2_V",
            "InterRequestLoadDelay_2  ");
}
void VersionCode::InterDisplay_2() {
    counted(K::INTER_DISPLAY_2_PP, "InterDisplay_2_V", "InterDisplay_2  ");
}
void VersionCode::InterDisplayFailed_2() {
    counted(K::INTER_DISPLAY_FAILED_2_PP, "InterDisplayFailed_2_V", "InterDisplayFailed_2  ");
}
void VersionCode::InterClosed_2() {
    counted(K::INTER_CLOSED_2_PP, "InterClosed_2_V", "InterClosed_2  ");
}
void VersionCode::InterPaid_2() {
    counted(K::INTER_PAID_2_PP, "InterPaid_2_V", "InterPaid_2  ");
}
void VersionCode::InterRequestLoad_3() {
    counted(K::INTER_REQUEST_LOAD_3_PP, "InterRequestLoad_3_V", "InterRequestLoad_3  ");
}
void VersionCode::InterRequestLoadDelay_3() {
    counted(K::INTER_REQUEST_LOAD_DELAY_3_PP, "InterRequestLoadDelay_3_V",
            "InterRequestLoadDelay_3  ");
}
void VersionCode::InterLoaded_3() {
    counted(K::INTER_LOADED_3_PP, "InterLoaded_3_V", "InterLoaded_3  ");
}
void VersionCode::InterFailed_3() {
    counted(K::INTER_FAILED_3_PP, "InterFailed_3_V", "InterFailed_3  ");
}
void VersionCode::InterDisplay_3() {
    counted(K::INTER_DISPLAY_3_PP, "InterDisplay_3_V", "InterDisplay_3  ");
}
void VersionCode::InterDisplayFailed_3() {
    counted(K::INTER_DISPLAY_FAILED_3_PP, "InterDisplayFailed_3_V", "InterDisplayFailed_3  ");
}
void VersionCode::InterClosed_3() {
    counted(K::INTER_CLOSED_3_PP, "InterClosed_3_V", "InterClosed_3  ");
}
void VersionCode::InterPaid_3() {
    counted(K::INTER_PAID_3_PP, "InterPaid_3_V", "InterPaid_3  ");
}
void VersionCode::InterRequestBig() {
    counted(K::INTER_REQUEST_BIG_PP, "InterRequestBig_V", "Inter Big Request ");
}
void VersionCode::InterRequested() {
    counted(K::INTER_REQUESTED_PP, "InterRequested_V", "InterRequested  ");
}
void VersionCode::InterRequestedReady() {
    counted(K::INTER_REQUESTED_READY_PP, "InterRequestedReady_V", "InterRequestedReady  ");
}
void VersionCode::InterRequestedReady_2() {
    counted(K::INTER_REQUESTED_READY_2_PP, "InterRequestedReady_2_V", "InterRequestedReady_2  ");
}
void VersionCode::InterRequestedReady_3() {
    counted(K::INTER_REQUESTED_READY_3_PP, "InterRequestedReady_3_V", "InterRequestedReady_3  ");
}
void VersionCode::InterFailedToShow() {
    counted(K::INTER_FAILED_TO_SHOW_PP, "InterFailedToShow_V", "InterFailedToShow  ");
}
void VersionCode::InterRequestBigTimer() {
    counted(K::INTER_REQUEST_BIG_TIMER_PP, "InterRequestBigTimer_V", "InterRequestBigTimer ");
}
void VersionCode::InterRequestedTimer() {
    counted(K::INTER_REQUESTED_TIMER_PP, "InterRequestedTimer_V", "InterRequestedTimer  ");
}
void VersionCode::InterRequestedTimerReady() {
    counted(K::INTER_REQUESTED_TIMER_READY_PP, "InterRequestedTimerReady_V",
            "InterRequestedTimerReady  ");
}
void VersionCode::InterRequestedTimerReady_2() {
    counted(K::INTER_REQUESTED_TIMER_READY_2_PP, "InterRequestedTimerReady_2_V",
            "InterRequestedTimerReady_2  ");
}
void VersionCode::InterRequestedTimerReady_3() {
    counted(K::INTER_REQUESTED_TIMER_READY_3_PP, "InterRequestedTimerReady_3_V",
            "InterRequestedTimerReady_3  ");
}
void VersionCode::InterFailedToShowTimer() {
    counted(K::INTER_FAILED_TO_SHOW_TIMER_PP, "InterFailedToShowTimer_V",
            "InterFailedToShowTimer_V  ");
}
void VersionCode::AppOpenCalled() {
    counted(K::APP_OPEN_CALLED_PP, "AppOpenCalled_V", "AppOpenCalled  ");
}
void VersionCode::AppOpenDisplayed() {
    counted(K::APP_OPEN_DISPLAYED_PP, "AppOpenDisplayed_V", "AppOpenDisplayed  ");
}
void VersionCode::RewardedCalled() {
    counted(K::REWARDED_CALLED_PP, "RewardedCalled_V", "RewardedCalled  ");
}
void VersionCode::RewardedDisplayed() {
    counted(K::REWARDED_DISPLAYED_PP, "RewardedDisplayed_V", "RewardedDisplayed  ");
}

// The parameter hides the member `count`, which this event neither reads nor changes.
void VersionCode::Splash(int count) {
    progression(ProgressionStatus::Complete, "Splash_V", "count_", count);
}
// The start and end events of a level carry the same "Level_" number and are told apart by name
// and status.
void VersionCode::ClassicLevelStart(int p_value) {
    progression(ProgressionStatus::Start, "GameStart_V", "Level_", p_value);
}
void VersionCode::ClassicLevelEnd(int p_value) {
    progression(ProgressionStatus::Complete, "GameEnd_V", "Level_", p_value);
}
void VersionCode::TimeLevelStart(int p_value) {
    progression(ProgressionStatus::Start, "GameStartTime_V", "Level_", p_value);
}
void VersionCode::TimeLevelEnd(int p_value) {
    progression(ProgressionStatus::Complete, "GameEndTime_V", "Level_", p_value);
}
// The mode events take no number from the caller; each sends its own stored running total.
void VersionCode::Endless() {
    countedProgression(K::ENDLESS_COUNT_PP, "Endless_V");
}
void VersionCode::timeTrail() {
    countedProgression(K::TIME_TRAIL_PP, "TimeTrail_V");
}
void VersionCode::freeMode() {
    countedProgression(K::FREE_MODE_PP, "FreeMode_V");
}

void VersionCode::MainMenu() {
    firstTimeDesign(K::MAIN_SCREEN_PP, "MainMenu_V");
}
void VersionCode::ModeScreen() {
    firstTimeDesign(K::MODE_SCREEN_PP, "modeClicked_V");
}
// Uses its own flag, apart from the one in GarageSelectScreen, so either event can be sent without
// using up the other.
void VersionCode::Play() {
    firstTimeDesign(K::GERAGE_SCREEN_PP, "playClicked_V");
}
void VersionCode::GarageSelectScreen() {
    firstTimeDesign(K::GARAGE_SELECT_SCREEN_PP, "SelectClicked_V");
}
void VersionCode::LevelScreen() {
    firstTimeDesign(K::LEVEL_SCREEN_PP, "LevelClicked_V");
}
void VersionCode::GamePlayStart() {
    firstTimeDesign(K::GAME_PLAY_START_PP, "GamePlayStart_V");
}

// From here on no flag or counter is involved, so repeated calls send the same name again.
void VersionCode::Restart() {
    design("Restart_V");
}
void VersionCode::Home() {
    design("Home_V");
}
void VersionCode::Pause() {
    design("Pause_V");
}
void VersionCode::Setting() {
    design("Setting_V");
}
void VersionCode::Store() {
    design("Store_V");
}
void VersionCode::Exit() {
    design("Exit_V");
}
void VersionCode::rateUs() {
    design("rateUs_V");
}

}  // namespace nm
