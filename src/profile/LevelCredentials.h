#pragma once

#include <string>

#include "profile/DirectionWays.h"
#include "profile/Stages.h"
#include "profile/TimeOfDay.h"

namespace nm {

// One campaign level as the menus show it and the run plays it.
struct LevelCredentials {
    std::string LevelsMissionDescription;
    // The early-finish bonus is paid when at least this many seconds of the base time are left.
    int CompleteXSecondsBeforeForBonus = 0;
    int LevelsMissionCoinsAward = 0;
    // Early-finish bonus, paid in coins.
    int LevelsMissionBonusGoldAward = 0;
    int PlayersPowerRecomendedForLevels = 0;
    DirectionWays LevelDirectionWays = DirectionWays::one;
    Stages LevelStages = Stages::Forest;
    TimeOfDay LevelTimeOfDay = TimeOfDay::Noon;
};

}  // namespace nm
