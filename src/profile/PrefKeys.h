/*
 * Holds the texts under which the profile's values are stored, as compile-time views without state
 * or logic. PlayerLevel and SoundManager hand whole keys to the store, while PrefKeyBuilder joins
 * some of the parts with a vehicle number. A constant may be renamed freely as long as its text
 * stays. A read under a changed text falls back to the default its caller passes, so a slip shows
 * up as lost progress and not as an error.
 */
#pragma once

#include <string_view>

namespace nm {

// Every key of the stored profile. The literals are the stored format: irregular spellings
// are kept on purpose, since renaming one would orphan what players already have.
struct PrefKeys {
    // Currencies and progress.
    static constexpr std::string_view COINS_PP = "Coins";
    // An int balance like "Coins": Wallet reads it as 0 when absent and stops it at the largest
    // int.
    static constexpr std::string_view GOLD_PP = "Gold";
    // The level is derived from this value, so PlayerLevel::update must run after a change here or
    // "PlayerLevel" lags behind.
    static constexpr std::string_view XP_PP = "XP";
    // A derived copy: a level written here directly lasts until the next PlayerLevel::update,
    // which replaces it with the one "XP" gives.
    static constexpr std::string_view PLAYER_LEVEL_PP = "PlayerLevel";
    static constexpr std::string_view UNLOCKED_LEVELS_PP = "UnlockedLevels";
    static constexpr std::string_view CURRENT_LEVEL_PP = "CurrentLevel";
    static constexpr std::string_view CURRENCY_PP = "Currency";

    // Choices for the next driving run.
    static constexpr std::string_view MODE_SELECTED_PP = "ModeSelected";
    // Despite its name this holds the traffic direction, as a DirectionWays value: 0 for one, 1
    // for two.
    static constexpr std::string_view SELECTED_MODE_INDEX_PP = "SelectedModeIndex";
    // Holds a Stages value as an int, so reordering that enum would change what stored choices
    // mean.
    static constexpr std::string_view CURRENT_STAGE_SELECTED_PP = "CurrentStageSelected";
    // Counted from 1, while TimeOfDay counts from 0: Evening is 1 in the enum and 2 here, so
    // convert in both directions.
    static constexpr std::string_view CURRENT_TIME_SELECTED_PP = "CurrentTimeSelected";
    static constexpr std::string_view TRAFFIC_DENSITY_PP = "TrafficDensity";
    static constexpr std::string_view CURRENT_VEHICLE_PP = "CurrentVehicle";
    // The three direction keys are separate entries, so storing one mode's direction leaves the
    // other two as they are.
    static constexpr std::string_view ENDLESS_MODES_DIRECTION_PP = "EndlessModesDirection";
    static constexpr std::string_view TIME_TRIAL_MODES_DIRECTION_PP = "TimeTrialModesDirection";
    static constexpr std::string_view FREE_RIDE_MODES_DIRECTION_PP = "FreeRideModesDirection";

    // Vehicles; the per-vehicle keys are built by PrefKeyBuilder from these parts.
    static constexpr std::string_view VEHICLE_LOCK_PP = "VehicleLock";
    // A prefix and not a whole key: the index and one of the suffixes below follow it. It can't
    // collide with "VehicleLock", because a digit comes next.
    static constexpr std::string_view VEHICLE_PP = "Vehicle";
    // This and the next two are suffixes, put after the vehicle's index to give a key such as
    // "Vehicle0SpeedLvl".
    static constexpr std::string_view SPEED_LVL_PP = "SpeedLvl";
    static constexpr std::string_view BRAKE_LVL_PP = "BrakeLvl";
    static constexpr std::string_view HANDLING_LVL_PP = "HandlingLvl";
    static constexpr std::string_view HAS_SET_CRENDETIALS_PP = "HasSetCrendetials";
    // The number is part of the text here and in the next key, so neither goes through
    // PrefKeyBuilder.
    static constexpr std::string_view CAR3_TIMES_WATCHED_PP = "Car3TimesWatched";
    static constexpr std::string_view CAR4_TIMES_WATCHED_PP = "Car4TimesWatched";
    static constexpr std::string_view UNLOCK_CAR_PP = "unlockCar";

    // Modes, scores and mode gates.
    static constexpr std::string_view ENDLESS_ONE_WAY_LOCK_PP = "EndlessOneWayLock";
    static constexpr std::string_view ENDLESS_TWO_WAY_LOCK_PP = "EndlessTwoWayLock";
    static constexpr std::string_view TIME_TRIAL_ONE_WAY_LOCK_PP = "TimeTrialOneWayLock";
    static constexpr std::string_view TIME_TRIAL_TWO_WAY_LOCK_PP = "TimeTrialTwoWayLock";
    static constexpr std::string_view FREE_RIDE_ONE_WAY_LOCK_PP = "FreeRideOneWayLock";
    static constexpr std::string_view FREE_RIDE_TWO_WAY_LOCK_PP = "FreeRideTwoWayLock";
    static constexpr std::string_view ENDLESS_HIGH_SCORE_PP = "EndlessHighScore";
    static constexpr std::string_view TIME_TRIAL_HIGH_SCORE_PP = "TimeTrialHighScore";
    static constexpr std::string_view FREE_RIDE_HIGH_SCORE_PP = "FreeRideHighScore";
    static constexpr std::string_view UNLOCK_ALL_MODES_PP = "UnlockAllModes";
    static constexpr std::string_view LEVEL_COMPLETED_PP = "levelCompleted";
    static constexpr std::string_view ENDLESS_MODE_V_PP = "EndlessModeV";
    static constexpr std::string_view TIME_TRIAL_MODE_V_PP = "TimeTrialModeV";
    static constexpr std::string_view FREE_MODE_V_PP = "FreeModeV";

    // Rewards and store.
    static constexpr std::string_view LAST_FREE_TURN_TIME_TICKS_PP = "LastFreeTurnTimeTicks";
    static constexpr std::string_view DAILYON_PP = "dailyon";
    // Held as text, a date and time in ISO form, so it must be read as a string and parsed.
    static constexpr std::string_view LAST_CLAIM_TIME_PP = "LastClaimTime";
    static constexpr std::string_view CURRENT_DAY_PP = "CurrentDay";
    static constexpr std::string_view TOTAL_COINS_PP = "TotalCoins";
    static constexpr std::string_view FIRST_TIME_DR_PP = "FirstTimeDR";
    static constexpr std::string_view REMOVEAD_PP = "removead";
    // Six fixed texts, numbered from 1 to 6. PrefKeyBuilder has no method for them, so a further
    // one needs its own constant.
    static constexpr std::string_view GOLD1_TIMES_WATCHED_PP = "Gold1TimesWatched";
    static constexpr std::string_view GOLD2_TIMES_WATCHED_PP = "Gold2TimesWatched";
    static constexpr std::string_view GOLD3_TIMES_WATCHED_PP = "Gold3TimesWatched";
    static constexpr std::string_view GOLD4_TIMES_WATCHED_PP = "Gold4TimesWatched";
    static constexpr std::string_view GOLD5_TIMES_WATCHED_PP = "Gold5TimesWatched";
    static constexpr std::string_view GOLD6_TIMES_WATCHED_PP = "Gold6TimesWatched";
    static constexpr std::string_view UNLOCK_ALL_LEVELS_TIMES_WATCHED_PP =
        "UnlockAllLevelsTimesWatched";
    static constexpr std::string_view UNLOCK_ALL_CARS_TIMES_WATCHED_PP =
        "UnlockAllCarsTimesWatched";
    static constexpr std::string_view UNLOCK_ALL_GAME_TIMES_WATCHED_PP =
        "UnlockAllGameTimesWatched";
    static constexpr std::string_view ADS_UNLOCK_TIMES_WATCHED_PP = "AdsUnlockTimesWatched";

    // Advertising.
    static constexpr std::string_view ADSUNLOCK_PP = "ADSUNLOCK";
    static constexpr std::string_view PLAY_COUNT_PP = "PlayCount";

    // Driving-run state.
    static constexpr std::string_view NITROS_PP = "nitros";
    // Differs from "nitros" by one letter, yet the two are separate entries; swapping the
    // constants compiles and reads the wrong value.
    static constexpr std::string_view NITRO_PP = "nitro";
    static constexpr std::string_view RACE_MANUAL_PP = "RaceManual";
    static constexpr std::string_view RACE_AUTOMATIC_PP = "RaceAutomatic";
    static constexpr std::string_view TUTORIAL_ARROWS_PP = "tutorialArrows";

    // Settings.
    static constexpr std::string_view SOUND_PP = "Sound";
    // 1 is on and 0 is off, as for "Sound". SoundManager takes an absent value as 1, so a new
    // profile starts with both on.
    static constexpr std::string_view MUSIC_PP = "Music";
    // A float, unlike the int switch "Sound". A volume of 0 leaves the switch at 1, so both are
    // needed to tell whether effects are heard.
    static constexpr std::string_view SOUND_VOLUME_PP = "SoundVolume";
    static constexpr std::string_view MUSIC_VOLUME_PP = "MusicVolume";
    static constexpr std::string_view CONTROLLER_TYPE_PP = "ControllerType";

    // First-run markers.
    static constexpr std::string_view FIRST_TIME_PP = "FirstTime";
    // A separate entry from "FirstTime" and from the rewards' "FirstTimeDR": clearing one leaves
    // the others set.
    static constexpr std::string_view FISRT_TIME_WHEN_USER_DOWNLOAD_ENTER_GAMEPLAY_PP =
        "FISRT_TIME_WHEN_user_download_enter_Gameplay";

    // Analytics once-flags: 1 after the event was first sent.
    static constexpr std::string_view MAIN_SCREEN_PP = "MainScreen";
    // If the text of a once-flag changed, players who already sent the event would count as new
    // and send it again.
    static constexpr std::string_view MODE_SCREEN_PP = "modeScreen";
    static constexpr std::string_view LEVEL_SCREEN_PP = "levelScreen";
    static constexpr std::string_view GERAGE_SCREEN_PP = "GerageScreen";
    static constexpr std::string_view GARAGE_SELECT_SCREEN_PP = "GarageSelectScreen";
    static constexpr std::string_view GAME_PLAY_START_PP = "GamePlayStart";

    // Analytics lifetime counters: read, raised by 1, stored and sent with their event.
    static constexpr std::string_view INTER_REQUEST_LOAD_PP = "InterRequestLoad";
    // This text and "interFailed" start with a small letter, while "InterLoaded_2" and
    // "InterFailed_2" have a capital, so the numbered texts can't be made by adding a number to
    // these.
    static constexpr std::string_view INTER_LOADED_PP = "interLoaded";
    static constexpr std::string_view INTER_FAILED_PP = "interFailed";
    // The first set carries its number only from here on: "InterDisplay_1" has one,
    // "InterRequestLoad" has none. A loop that builds keys from a set number would miss the first
    // three.
    static constexpr std::string_view INTER_DISPLAY_1_PP = "InterDisplay_1";
    static constexpr std::string_view INTER_DISPLAY_FAILED_1_PP = "InterDisplayFailed_1";
    static constexpr std::string_view INTER_CLOSED_1_PP = "InterClosed_1";
    static constexpr std::string_view INTER_PAID_1_PP = "InterPaid_1";
    // Sets 2 and 3 are regular: the same seven names, each ending in the set's number.
    static constexpr std::string_view INTER_REQUEST_LOAD_2_PP = "InterRequestLoad_2";
    static constexpr std::string_view INTER_LOADED_2_PP = "InterLoaded_2";
    static constexpr std::string_view INTER_FAILED_2_PP = "InterFailed_2";
    static constexpr std::string_view INTER_DISPLAY_2_PP = "InterDisplay_2";
    static constexpr std::string_view INTER_DISPLAY_FAILED_2_PP = "InterDisplayFailed_2";
    static constexpr std::string_view INTER_CLOSED_2_PP = "InterClosed_2";
    static constexpr std::string_view INTER_PAID_2_PP = "InterPaid_2";
    static constexpr std::string_view INTER_REQUEST_LOAD_3_PP = "InterRequestLoad_3";
    static constexpr std::string_view INTER_LOADED_3_PP = "InterLoaded_3";
    static constexpr std::string_view INTER_FAILED_3_PP = "InterFailed_3";
    static constexpr std::string_view INTER_DISPLAY_3_PP = "InterDisplay_3";
    static constexpr std::string_view INTER_DISPLAY_FAILED_3_PP = "InterDisplayFailed_3";
    static constexpr std::string_view INTER_CLOSED_3_PP = "InterClosed_3";
    static constexpr std::string_view INTER_PAID_3_PP = "InterPaid_3";
    static constexpr std::string_view APP_OPEN_CALLED_PP = "AppOpenCalled";
    static constexpr std::string_view APP_OPEN_DISPLAYED_PP = "AppOpenDisplayed";
    static constexpr std::string_view INTER_REQUEST_BIG_PP = "InterRequestBig";
    static constexpr std::string_view INTER_REQUESTED_PP = "InterRequested";
    static constexpr std::string_view INTER_REQUESTED_READY_PP = "InterRequestedReady";
    static constexpr std::string_view INTER_REQUESTED_READY_2_PP = "InterRequestedReady_2";
    static constexpr std::string_view INTER_REQUESTED_READY_3_PP = "InterRequestedReady_3";
    static constexpr std::string_view INTER_FAILED_TO_SHOW_PP = "InterFailedToShow";
    // The timer counters are entries of their own beside the plain ones above. The word's place
    // varies: it precedes "Ready" in "InterRequestedTimerReady" but ends "InterFailedToShowTimer".
    static constexpr std::string_view INTER_REQUEST_BIG_TIMER_PP = "InterRequestBigTimer";
    static constexpr std::string_view INTER_REQUESTED_TIMER_PP = "InterRequestedTimer";
    static constexpr std::string_view INTER_REQUESTED_TIMER_READY_PP = "InterRequestedTimerReady";
    static constexpr std::string_view INTER_REQUESTED_TIMER_READY_2_PP =
        "InterRequestedTimerReady_2";
    static constexpr std::string_view INTER_REQUESTED_TIMER_READY_3_PP =
        "InterRequestedTimerReady_3";
    static constexpr std::string_view INTER_FAILED_TO_SHOW_TIMER_PP = "InterFailedToShowTimer";
    static constexpr std::string_view REWARDED_CALLED_PP = "RewardedCalled";
    static constexpr std::string_view REWARDED_DISPLAYED_PP = "RewardedDisplayed";
    static constexpr std::string_view INTER_REQUEST_LOAD_DELAY_PP = "InterRequestLoadDelay";
    static constexpr std::string_view INTER_REQUEST_LOAD_DELAY_2_PP = "InterRequestLoadDelay_2";
    static constexpr std::string_view INTER_REQUEST_LOAD_DELAY_3_PP = "InterRequestLoadDelay_3";
    static constexpr std::string_view ENDLESS_COUNT_PP = "endlessCount";
    // Spelled "Trail" in both the name and the text, unlike the "TimeTrial" keys above, so a
    // search for one spelling misses the other.
    static constexpr std::string_view TIME_TRAIL_PP = "timeTrail";
    static constexpr std::string_view FREE_MODE_PP = "freeMode";

    // The desktop's display choices (ints; 0 or 1 for the switches, pixels for the size).
    static constexpr std::string_view DESKTOP_FULLSCREEN_PP = "DesktopFullscreen";
    static constexpr std::string_view DESKTOP_VSYNC_PP = "DesktopVsync";
    // Width and height make one choice and must be written together: going from 960 x 540 to 1920
    // x 1080, a width stored alone would leave 1920 x 540.
    static constexpr std::string_view DESKTOP_WINDOW_WIDTH_PP = "DesktopWindowWidth";
    static constexpr std::string_view DESKTOP_WINDOW_HEIGHT_PP = "DesktopWindowHeight";
};

}  // namespace nm
