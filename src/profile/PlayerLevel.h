#pragma once

#include <string>

namespace nm {

class PrefStore;

// The player level derived from experience: one level per 100 "XP", from 1 to 500.
class PlayerLevel {
  public:
    static constexpr int kXpPerLevel = 100;
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 500;

    static int fromXp(int xp);
    // Share of the way to the next level, 0 to 0.99.
    static float progress(int xp);
    // Derives the level from the stored "XP", stores it in "PlayerLevel" and returns it.
    static int update(PrefStore& store);
    // The stored "PlayerLevel", 1 when absent.
    static int stored(const PrefStore& store);
    // "LVL - " followed by the level.
    static std::string text(int level);
};

}  // namespace nm
