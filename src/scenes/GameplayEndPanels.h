#pragma once

namespace nm {

class LevelManager;
class UiBuilder;

// The panels that end a run, laid out as editor data would: the congratulation, the level
// clear with its payout rows and the doubled reward, the vehicle reward, the level fail, the
// revive offers, the game over and the loading panel of the way out. Points the level manager's
// fields at them; built over the run's display on its `Canvas`.
void buildEndPanels(UiBuilder& ui, LevelManager& run);

}  // namespace nm
