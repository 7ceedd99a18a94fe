/*
 * Keeps the one player record and moves it between memory and the save stream. A new record starts
 * from the defaults in resetData, and readData later replaces the stored fields in the order
 * writeData put them. The five battle bonuses are not stored but looked up by level, so both paths
 * end in updatePlayerLevelInfo. Level completion is not part of the record and is asked of
 * GameWorld.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/GameWorld.h"
#include "data/PlistDataManager.h"
#include "data/RecordCount.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "extension/io/IOHelper.h"
#include "game/utils/XTools.h"

namespace {

PlayerData* instance = nullptr;

// The number before the first "_" of a "value_display text" entry.
float leadingValue(engine::Dictionary* entry, const char* key)
{
    std::string text = entry->valueForKey(key)->getString();
    // For "15_+15%" the find gives 2, so "15" is converted to 15. Text without an underscore is
    // taken whole, and text that does not start with a number gives 0.
    return static_cast<float>(std::atof(text.substr(0, text.find('_')).c_str()));
}

template <typename List>
bool holds(const List& list, GunType gun)
{
    return std::find(list.begin(), list.end(), gun) != list.end();
}

void writeGunList(FILE* file, const std::vector<GunType>& guns)
{
    // The count goes first, since readGunList needs it to know how many numbers follow.
    IOHelper::writeInt(file, static_cast<int>(guns.size()));
    for (GunType gun : guns) {
        int value = gun;
        IOHelper::writeInt(file, value);
    }
}

void readGunList(FILE* file, std::vector<GunType>& guns)
{
    guns.clear();
    int count = readRecordCount(file);
    for (int i = 0; i < count; ++i) {
        // Each number is read before it is checked, so a rejected one still moves the stream on
        // and the entries after it stay aligned.
        int gun = IOHelper::readInt(file);
        if (gun >= 0 && gun < kGunCount) guns.push_back(static_cast<GunType>(gun));  // no gun has another number
    }
}

} // namespace

PlayerData* PlayerData::shared()
{
    if (!instance) instance = new PlayerData();
    return instance;
}

void PlayerData::purgeShared()
{
    delete instance;
    instance = nullptr;
}

PlayerData::PlayerData()
{
    // The instance pointer is still null here, so nothing reached from resetData may call
    // shared(): that would start building a second record.
    resetData();
}

void PlayerData::resetData()
{
    m_nUpdateGunNum = m_nUpdatePlayerNum = m_nUpdateSkillNum = m_nKillEnemyNum = m_nGetSNum = 0;
    InfiniteWave = 0;
    FirstLoginDay = XTools::getSystemTimeForDay();
    LastLoginDay = 0;
    std::fill(std::begin(m_aSignInDay), std::end(m_aSignInDay), 0);
    // The first day is open from the start; openSignInDays opens the later ones.
    m_aSignInDay[0] = 1;
    m_vBuyGuns = {GUN_SHOUQIANG_1};
    m_vUnClockGuns = {GUN_SHOUQIANG_1, GUN_JIQIANG_2, GUN_SANDAN_3, GUN_SHOUQIANG_4,
                      GUN_JIQIANG_4, GUN_SANDAN_4, GUN_JUJI_4, GUN_HUOJIANTONG};
    m_nPlayerLevel = 0;
    for (auto& row : m_aAchievement) std::fill(std::begin(row), std::end(row), 0);
    std::fill(std::begin(m_aGoodsBuy), std::end(m_aGoodsBuy), 0);
    updatePlayerLevelInfo();
}

// The values carry no tags, so a field is known only by its place: a change of order here needs
// the same change in readData. InfiniteWave and m_aGoodsBuy are not written.
void PlayerData::writeData(FILE* file)
{
    IOHelper::writeLong(file, FirstLoginDay);
    IOHelper::writeLong(file, LastLoginDay);
    for (int day : m_aSignInDay) IOHelper::writeInt(file, day);
    for (auto& row : m_aAchievement)
        for (int state : row) IOHelper::writeInt(file, state);
    for (int counter : {m_nUpdateGunNum, m_nUpdatePlayerNum, m_nUpdateSkillNum, m_nKillEnemyNum, m_nGetSNum})
        IOHelper::writeInt(file, counter);
    writeGunList(file, m_vBuyGuns);
    writeGunList(file, m_vUnClockGuns);
    IOHelper::writeInt(file, m_nPlayerLevel);
}

void PlayerData::readData(FILE* file)
{
    FirstLoginDay = IOHelper::readLong(file);
    LastLoginDay = IOHelper::readLong(file);
    for (int& day : m_aSignInDay) day = IOHelper::readInt(file);
    for (auto& row : m_aAchievement)
        for (int& state : row) state = IOHelper::readInt(file);
    m_nUpdateGunNum = IOHelper::readInt(file);
    m_nUpdatePlayerNum = IOHelper::readInt(file);
    m_nUpdateSkillNum = IOHelper::readInt(file);
    m_nKillEnemyNum = IOHelper::readInt(file);
    m_nGetSNum = IOHelper::readInt(file);
    readGunList(file, m_vBuyGuns);
    readGunList(file, m_vUnClockGuns);
    m_nPlayerLevel = IOHelper::readInt(file);
    // Both calls depend on fields read above: the calendar on FirstLoginDay and the day states,
    // the bonuses on the level.
    openSignInDays();
    updatePlayerLevelInfo();
}

void PlayerData::openSignInDays()
{
    // A first login on day 100 and a today of 103 give 3, so entries 0 to 3 open if they are still
    // 0. A clock set back before the first login gives a negative number, which opens nothing and
    // closes nothing.
    long elapsedDays = XTools::getSystemTimeForDay() - FirstLoginDay;
    for (int i = 0; i < kSignInDays; ++i)
        if (i <= elapsedDays && m_aSignInDay[i] == 0) m_aSignInDay[i] = 1;
}

bool PlayerData::isGunHasBuy(GunType gun) const
{
    return holds(m_vBuyGuns, gun);
}

bool PlayerData::isGunHasUnClock(GunType gun) const
{
    return holds(m_vUnClockGuns, gun);
}

void PlayerData::doBuyAGun(GunType gun)
{
    // A repeated purchase stops here, so the list gets no duplicate.
    if (isGunHasBuy(gun)) return;
    m_vBuyGuns.push_back(gun);
    doUnClockAGun(gun);
}

void PlayerData::doUnClockAGun(GunType gun)
{
    if (!isGunHasUnClock(gun)) m_vUnClockGuns.push_back(gun);
}

bool PlayerData::isGoodsBuy(int index) const
{
    return index >= 0 && index < 4 && m_aGoodsBuy[index] != 0;
}

void PlayerData::doResetGood(int index)
{
    if (index >= 0 && index < 4) m_aGoodsBuy[index] = 0;
}

void PlayerData::doResetGoods()
{
    std::fill(std::begin(m_aGoodsBuy), std::end(m_aGoodsBuy), 0);
}

void PlayerData::setGoodsBuy(int index, int value)
{
    if (index >= 0 && index < 4) m_aGoodsBuy[index] = value;
}

bool PlayerData::isHasCompleteAchievement() const
{
    // Only state 1 counts; entries at 0 or 2 are passed over.
    for (auto& row : m_aAchievement)
        for (int state : row)
            if (state == 1) return true;
    return false;
}

bool PlayerData::isLevelHasComplete(int difficulty, int big, int small) const
{
    return GameWorld::shared()->isLittleLevelHasGiveJiangli(difficulty, big, small);
}

void PlayerData::updatePlayerLevelInfo()
{
    engine::Dictionary* table = PlistDataManager::shared()->loadPlist("plist/playerUpdateData.plist");
    auto* levels = table ? dynamic_cast<engine::Array*>(table->objectForKey("PlayerInfo")) : nullptr;
    int count = levels ? static_cast<int>(levels->count()) : 0;
    // The range check works on a copy: with 10 table entries, level 12 reads entry 9 and level -1
    // reads entry 0, while m_nPlayerLevel keeps its value.
    int level = m_nPlayerLevel;
    if (level < 0 || level >= count) {
        engine::assertLog("PlayerData::updatePlayerLevelInfo");
        if (count == 0) return;  // no table: the bonuses stay as they are
        level = level < 0 ? 0 : count - 1;  // the nearest level the table knows
    }
    auto* entry = dynamic_cast<engine::Dictionary*>(levels->objectAtIndex(level));
    if (!entry) return;
    EBulletHurt = leadingValue(entry, "bulletHurt");
    ECrit = leadingValue(entry, "crit");
    EDefense = leadingValue(entry, "defense");
    EDodge = leadingValue(entry, "dodge");
    EMoveSpeed = leadingValue(entry, "moveSpeed");
}
