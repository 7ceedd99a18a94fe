/*
 * Decides which goals are reached and pays their rewards. The goals come from a plist table with
 * an array for each tab, while progress lives in PlayerData's m_aAchievement:
 * updateAchievementData turns OPEN into READY, collect turns READY into COLLECTED, and nothing
 * here goes back. Both save the record after a change. The taskInfo and give texts are
 * comma-separated and parsed anew on each use.
 */
#include "scene/UIAchievementLayerGoals.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"

namespace AchievementGoals {
namespace {

// Empty pieces are kept: "a,,b" gives three. There is always at least one piece, which lets
// isReached read the first without a test.
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

// A whole decimal number, nothing else; false for empty text, letters or overflow.
bool parseCount(const std::string& text, long* value)
{
    if (text.empty()) return false;
    // strtol sets errno only on failure, so an old error must be cleared first. It also accepts a
    // leading minus, so rewardOf and levelGoalReached check the range themselves.
    errno = 0;
    char* end = nullptr;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *value = parsed;
    return true;
}

bool levelGoalReached(const std::vector<std::string>& pieces)
{
    long d = 0, b = 0, s = 0;
    if (pieces.size() != 4 || !parseCount(pieces[1], &d) || !parseCount(pieces[2], &b) || !parseCount(pieces[3], &s))
        return false;
    // The text counts from 1 and the player data from 0: "comlevel,1,2,3" asks for level (0, 1,
    // 2). Checking the range first also makes the casts to int lossless.
    if (d < 1 || d > GameWorld::kDifficulties || b < 1 || b > GameWorld::kBigLevels || s < 1 ||
        s > GameWorld::kSmallLevels)
        return false;
    return PlayerData::shared()->isLevelHasComplete(static_cast<int>(d - 1), static_cast<int>(b - 1),
                                                    static_cast<int>(s - 1));
}

// The counter a counting goal compares with its n, as the goal reads it.
bool countOfKind(const std::string& kind, long* count)
{
    PlayerData* player = PlayerData::shared();
    // The cast comes before the subtraction, so an empty gun list gives -1 and does not wrap round
    // as an unsigned size would.
    if (kind == "getGun") *count = static_cast<long>(player->m_vBuyGuns.size()) - 1;  // the first pistol is free
    else if (kind == "updateGun") *count = player->getm_nUpdateGunNum();
    else if (kind == "updatePlayer") *count = player->getm_nUpdatePlayerNum() + 1;  // level 1 counts as one
    else if (kind == "updateSkill") *count = player->getm_nUpdateSkillNum();
    else if (kind == "killEnemy") *count = player->getm_nKillEnemyNum();
    else if (kind == "getS") *count = player->getm_nGetSNum();
    else return false;
    return true;
}

} // namespace

// The pieces are coins, diamonds and gun in that order, and the first that pays wins:
// "500,20,huojiantong" gives 500 coins only, "0,20" gives 20 diamonds. Text that fits none of them
// gives the default reward.
Reward rewardOf(const std::string& give)
{
    std::vector<std::string> pieces = splitAtCommas(give);
    long amount = 0;
    if (pieces.size() > 0 && pieces[0] != "0" && parseCount(pieces[0], &amount) && amount > 0)
        return {Reward::COINS, static_cast<int>(amount)};
    if (pieces.size() > 1 && pieces[1] != "0" && parseCount(pieces[1], &amount) && amount > 0)
        return {Reward::DIAMONDS, static_cast<int>(amount)};
    if (pieces.size() > 2 && pieces[2] == "heiyingm400") return {Reward::GUN, GUN_SHOUQIANG_3};
    if (pieces.size() > 2 && pieces[2] == "huojiantong") return {Reward::GUN, GUN_HUOJIANTONG};
    return {};
}

engine::Array* groupRows(int group)
{
    if (group < 0 || group >= PlayerData::kAchievementTabs) return nullptr;
    engine::Dictionary* table = PlistDataManager::shared()->loadPlist(kTableFile);
    if (!table) return nullptr;
    // Table keys count from 1, so group 0 is read from "achieve_1".
    return dynamic_cast<engine::Array*>(table->objectForKey("achieve_" + std::to_string(group + 1)));
}

engine::Dictionary* row(int group, int item)
{
    engine::Array* rows = groupRows(group);
    if (!rows || item < 0 || item >= PlayerData::kAchievementsPerTab) return nullptr;
    return dynamic_cast<engine::Dictionary*>(rows->objectAtIndex(static_cast<unsigned int>(item)));
}

std::string rowText(engine::Dictionary* entry, const char* key)
{
    engine::String* text = entry ? entry->valueForKey(key) : nullptr;
    // A missing entry or key reads as empty text, which isReached answers with false.
    return text ? text->getCString() : std::string();
}

bool isReached(const std::string& taskInfo)
{
    std::vector<std::string> pieces = splitAtCommas(taskInfo);
    if (pieces[0] == "comlevel") return levelGoalReached(pieces);
    long count = 0, goal = 0;
    // Exactly a kind and a number: "killEnemy,100" is reached at a count of 100 or more. Unknown
    // kinds and malformed numbers are never reached.
    if (pieces.size() != 2 || !parseCount(pieces[1], &goal) || !countOfKind(pieces[0], &count)) return false;
    return count >= goal;
}

void updateAchievementData()
{
    PlayerData* player = PlayerData::shared();
    bool changed = false;
    for (int group = 0; group < PlayerData::kAchievementTabs; ++group)
        for (int item = 0; item < PlayerData::kAchievementsPerTab; ++item) {
            int& state = player->m_aAchievement[group][item];
            // Ready goals stay ready even if their counter falls later, and collected ones cannot
            // become ready and pay again.
            if (state != OPEN) continue;
            engine::Dictionary* entry = row(group, item);
            if (entry && isReached(rowText(entry, "taskInfo"))) {
                state = READY;
                changed = true;
            }
        }
    // One save for the whole pass, and none when nothing changed, since the achievement screen
    // runs this on every redraw.
    if (changed) GameRecord::writeRMS();
}

bool collect(int group, int item)
{
    if (group < 0 || group >= PlayerData::kAchievementTabs || item < 0 || item >= PlayerData::kAchievementsPerTab)
        return false;
    int& state = PlayerData::shared()->m_aAchievement[group][item];
    if (state != READY) return false;
    // Marked before paying, so a repeated call finds the goal collected and is refused.
    state = COLLECTED;
    const std::string give = rowText(row(group, item), "give");
    const Reward reward = rewardOf(give);
    switch (reward.kind) {
    case Reward::COINS: MoneyData::shared()->alertCoinsNum(reward.amount); break;
    case Reward::DIAMONDS: MoneyData::shared()->alertZuanNum(reward.amount); break;
    case Reward::GUN: PlayerData::shared()->doBuyAGun(static_cast<GunType>(reward.amount)); break;
    // The goal still counts as collected and is saved, and the caller gets true; only the log
    // tells that nothing was paid.
    case Reward::NOTHING:
        engine::logAt(engine::LogLevel::Warning, "achievement reward \"%s\" pays nothing", give.c_str());
        break;
    }
    // Saved after the payment, so the collected mark and the reward go into the same write.
    GameRecord::writeRMS();
    return true;
}

} // namespace AchievementGoals
