/*
 * Keeps the goal and time limit of 60 levels in a compile-time table and looks them up by level
 * number. A row's place is its level, so inserting or removing one shifts every level after it.
 * Small helpers build the common rows, and rows that differ from them are written out in full.
 */
#include "driving/LevelMissions.h"

#include <array>

namespace nm::LevelMissions {
namespace {

using K = MissionKind;

// Reaching the finish has no amount to count, so the target stays 0.
constexpr LevelMission reach(float limit) {
    return {K::ReachFinish, 0.0f, limit, true};
}
constexpr LevelMission ride(float km, float limit) {
    return {K::RideDistance, km, limit, true};
}
constexpr LevelMission overtake(float cars, float limit) {
    return {K::OvertakeCars, cars, limit, true};
}

// The fixed size makes a 61st row a compile error, but a missing row would pass and leave a zeroed
// last entry.
constexpr std::array<LevelMission, 60> kMissions{{
    {K::CoverDistance, 0.0f, 0.0f, true},  // 1
    reach(205),
    reach(185),
    reach(155),
    overtake(1, 205),
    overtake(1, 205),
    ride(2, 205),
    ride(3, 155),
    reach(255),
    reach(205),  // 6-10
    reach(205),
    reach(155),
    ride(2, 205),
    overtake(2, 205),
    ride(6, 205),  // 11-15
    ride(5, 205),
    ride(2, 105),
    reach(60),
    ride(3, 305),
    overtake(5, 205),  // 16-20
    reach(205),
    reach(185),
    reach(155),
    reach(105),
    overtake(6, 305),  // 21-25
    overtake(8, 405),
    ride(2, 105),
    ride(4, 125),
    reach(75),
    reach(115),  // 26-30
    reach(105),
    reach(145),
    ride(4, 155),
    overtake(10, 505),
    ride(6, 305),  // 31-35
    {K::ReachFinish, 0.0f, 185, false},
    ride(2, 95),
    reach(115),
    ride(8, 205),
    overtake(15, 505),  // 36-40
    reach(75),
    reach(95),
    reach(85),
    reach(95),
    overtake(8, 505),  // 41-45
    overtake(15, 655),
    ride(2, 55),
    ride(4, 95),
    reach(55),
    reach(95),  // 46-50
    reach(65),
    reach(105),
    ride(4, 80),
    overtake(20, 655),
    ride(6, 115),  // 51-55
    {K::ReachCombo, 4.0f, 455, true},
    ride(2, 85),
    reach(75),
    ride(8, 135),
    overtake(15, 505),  // 56-60
}};

}  // namespace

// Returns a copy, or nothing outside 1 to 60. Level 20 reads index 19: overtake 5 cars with a
// limit of 205.
std::optional<LevelMission> of(int level) {
    if (level < 1 || level > static_cast<int>(kMissions.size())) return std::nullopt;
    return kMissions[static_cast<size_t>(level - 1)];
}

}  // namespace nm::LevelMissions
