#pragma once

namespace nm {

class AdsManager;
class World;

// The ad manager's own notices and panels, on a canvas under its object so that they survive
// scene loads with it and draw over every scene.
void buildAdsManagerPanels(World& world, AdsManager& ads);

}  // namespace nm
