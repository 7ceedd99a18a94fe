// The achievement goals of "plist/achievementData.plist": when a goal counts as reached,
// what it pays, and the pass that moves reached goals to "waiting to be collected".
#pragma once

#include <string>

namespace engine {
class Array;
class Dictionary;
} // namespace engine

namespace AchievementGoals {

constexpr const char* kTableFile = "plist/achievementData.plist";

enum State { OPEN = 0, READY = 1, COLLECTED = 2 };

// What a "give" text (coins "," diamonds "," gun) pays: the first of coins and diamonds
// that is not "0", else the gun "heiyingm400" (GunType 8) or "huojiantong" (GunType 17).
struct Reward {
    enum Kind { NOTHING, COINS, DIAMONDS, GUN };
    Kind kind = NOTHING;
    int amount = 0;  // coins or diamonds; the GunType for GUN
};
Reward rewardOf(const std::string& give);

// The goal rows of a group (0-3), or null when the table or the group is missing.
engine::Array* groupRows(int group);
engine::Dictionary* row(int group, int item);
// The row's text under the key; empty when missing.
std::string rowText(engine::Dictionary* row, const char* key);

// Whether the "taskInfo" goal ("killEnemy,500", "comlevel,1,2,8" ...) holds for the
// player's progress now. Unknown kinds and malformed goals are never reached.
bool isReached(const std::string& taskInfo);

// Moves every open goal of the table that is reached to READY; saves when one moved.
void updateAchievementData();

// Collects the goal when it is READY: marks it COLLECTED and pays its "give" (coins, else
// diamonds, else the gun), saving at once. False (nothing paid) in any other state.
bool collect(int group, int item);

} // namespace AchievementGoals
