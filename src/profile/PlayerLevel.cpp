/*
 * Turns experience into a level, a bar fraction and a caption; the stored level is a copy that is
 * only as fresh as the last update().
 */
#include "profile/PlayerLevel.h"

#include <algorithm>

#include "platform/PrefStore.h"
#include "profile/PrefKeys.h"

namespace nm {

int PlayerLevel::fromXp(int xp) {
    // 0 to 99 XP divides to 0 and is lifted to 1, so level 2 starts at 200.
    return std::clamp(xp / kXpPerLevel, kMinLevel, kMaxLevel);
}

float PlayerLevel::progress(int xp) {
    // Experience is never lowered; a negative stored value shows an empty bar.
    if (xp < 0) return 0.0f;
    // 250 XP gives 0.5; at level 500 the bar still cycles.
    return static_cast<float>(xp % kXpPerLevel) / static_cast<float>(kXpPerLevel);
}

int PlayerLevel::update(PrefStore& store) {
    const int level = fromXp(store.getInt(PrefKeys::XP_PP, 0));
    store.setInt(PrefKeys::PLAYER_LEVEL_PP, level);
    return level;
}

int PlayerLevel::stored(const PrefStore& store) {
    return store.getInt(PrefKeys::PLAYER_LEVEL_PP, kMinLevel);
}

std::string PlayerLevel::text(int level) {
    return "LVL - " + std::to_string(level);
}

}  // namespace nm
