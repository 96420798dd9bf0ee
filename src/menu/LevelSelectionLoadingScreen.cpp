/*
 * Defines the instance slot that awake() in the header fills.
 */
#include "menu/LevelSelectionLoadingScreen.h"

namespace nm {

InstanceSlot<LevelSelectionLoadingScreen> LevelSelectionLoadingScreen::instance{
    "LevelSelectionLoadingScreen.instance"};

}  // namespace nm
