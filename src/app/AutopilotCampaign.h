#pragma once

#include <functional>
#include <ostream>
#include <string>

namespace nm {

class ScriptContext;

// Plays campaign levels one after another as a player would, with the autopilot at the wheel:
// from the menu through the loading scene into each level, taking the next-level button after
// a clear and declining the offers in between. Prints a row per level: mission, result, time
// left, near misses, distance, coins paid and experience.
class AutopilotCampaign {
  public:
    struct Settings {
        int firstLevel = 1;
        int lastLevel = 60;
        int vehicle = 1;
    };

    AutopilotCampaign(ScriptContext& context, Settings settings, std::ostream& out);

    // True when every level was cleared.
    bool play();

  private:
    struct Row {
        int level = 0;
        std::string mission;
        std::string result;
        float timeLeft = 0.0f;
        int nearMisses = 0;
        float distance = 0.0f;
        int coins = 0;
        int xp = 0;
        bool cleared = false;
    };

    void storeSelection(int level);
    bool waitFor(double seconds, const std::function<bool()>& done);
    bool enterLevel(int level);
    Row playLevel(int level);
    void leave(const Row& row);
    bool press(const char* name);
    void print(const Row& row);

    ScriptContext& context_;
    Settings settings_;
    std::ostream& out_;
};

}  // namespace nm
