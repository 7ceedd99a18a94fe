/*
 * Holds the game's progress and answers questions about its data tables. The single world is made
 * on first use, loads four tables and fills in the defaults of a new game; a saved record may
 * replace these later. Lookups go from a gun, enemy or skill to its table entry, often through the
 * grade held here, and yield zero or empty text when the entry is missing. Most changes to
 * progress write the records at once. The battle reads its gun values from the slot rows, which
 * are only as fresh as the last paddingGunAttribute().
 */
#include "data/GameWorld.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/EnemyStats.h"
#include "data/GameRecord.h"
#include "data/PlayerData.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/String.h"
#include "game/advance/CCObjectCache.h"
#include "game/utils/XTools.h"

namespace {

// Owned here: shared() makes it and purgeShared() deletes it.
GameWorld* instance = nullptr;

// Indexed by GunType, like the two icon lists below; the three must stay in the same order.
const char* const kGunKeys[kGunCount] = {
    "shouqiang_1", "jiqiang_1", "sandan_1", "juji_1", "shouqiang_2", "jiqiang_2",
    "sandan_2", "juji_2", "shouqiang_3", "jiqiang_3", "sandan_3", "juji_3",
    "shouqiang_4", "jiqiang_4", "sandan_4", "juji_4", "jiateling", "huojiantong"};
const char* const kGunSmallIcons[kGunCount] = {
    "shouqiangxiao1.png", "jiqiangx1.png", "sandanx1.png", "jujix1.png",
    "shouqiangxiao2.png", "jiqiangx2.png", "sandanx2.png", "jujix2.png",
    "shouqiangxiao3.png", "jiqiangx3.png", "sandanx3.png", "jujix3.png",
    "shouqiangxiao4.png", "jiqiangx4.png", "sandanx4.png", "jujix4.png", "jiatlx.png", "rpgx.png"};
const char* const kGunBigIcons[kGunCount] = {
    "shouqiang1.png", "jiqiang1.png", "sandan1.png", "juji1.png", "shouqiang2.png", "jiqiang2.png",
    "sandan2.png", "juji2.png", "shouqiang3.png", "jiqiang3.png", "sandan3.png", "juji3.png",
    "shouqiang4.png", "jiqiang4.png", "sandan4.png", "juji4.png", "jiatl.png", "rpg.png"};
// Table keys of the graded attributes 0..6 (4, "shootNum", has no grades).
const char* const kAttributeKeys[7] = {"hurt", "capacity", "loadSpeed", "shootSpeed",
                                       "shootNum", "bulletInterval", "shuttleInterval"};

// GUN_NONE (22) fails this test, so an empty slot is never used as an array index.
bool isGun(GunType gun)
{
    return gun >= 0 && gun < kGunCount;
}

// The retain keeps the table alive for the life of the world, and the destructor gives it back. A
// null result is passed on, since child() and text() accept one.
engine::Dictionary* loadTable(const char* name)
{
    engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile(name);
    if (dict) dict->retain();
    return dict;
}

// Gives null for a null dictionary, a missing key or a value that is not a dictionary, so that
// lookups can be chained and tested once at the end.
engine::Dictionary* child(engine::Dictionary* dict, const std::string& key)
{
    return dict ? dynamic_cast<engine::Dictionary*>(dict->objectForKey(key)) : nullptr;
}

std::string text(engine::Dictionary* dict, const char* key)
{
    return dict ? dict->valueForKey(key)->getString() : std::string();
}

} // namespace

// One row per task kind: goal, coins, diamonds. Row 2 asks for 3000 steps and pays no coins but 4
// diamonds.
const int GameWorld::m_aTaskTable[kTaskKinds][3] = {
    {500, 500, 0},  {1000, 1000, 0}, {3000, 0, 4},  {2, 500, 0},    {5, 1200, 0},  {10, 0, 2},
    {3, 500, 0},    {5, 1000, 0},    {10, 0, 2},    {1, 500, 1},    {2, 500, 2},   {3, 500, 4},
    {100, 600, 0},  {200, 1200, 0},  {500, 2000, 0}, {1, 800, 0},   {2, 0, 1},     {3, 0, 2}};

GameWorld* GameWorld::shared()
{
    if (!instance) {
        // The pointer is set before the set-up runs, so code that asks for shared() during it gets
        // this object instead of making a second one.
        instance = new GameWorld();
        instance->setGamingMode(1);
        instance->initGameData();
        PlayerData::shared()->resetData();
    }
    return instance;
}

// Dropping the read flag as well matters: the next world starts with defaults, and these must not
// be taken for the player's progress by AppDelegate::saveProgress().
void GameWorld::purgeShared()
{
    delete instance;
    instance = nullptr;
    GameRecord::forgetReadRecords();
}

// Lets a caller test for the world without creating it, which shared() would do.
bool GameWorld::exists()
{
    return instance != nullptr;
}

GameWorld::GameWorld() = default;

GameWorld::~GameWorld()
{
    engine::safeRelease(m_pEnemyInfoDict);
    engine::safeRelease(m_pSkillUpdateDict);
    engine::safeRelease(m_pWeaponSystemDict);
    engine::safeRelease(m_pChineseDict);
    setm_pNUIStoreLayer(nullptr);
    setm_pUIAchievementLayer(nullptr);
    engine::safeRelease(m_pUILayerCache);
}

void GameWorld::setm_pUILayerCache(CCObjectCache* cache)
{
    engine::retainAssign(m_pUILayerCache, cache);
}

// Changing the mode also starts the infinite indexes again from zero.
void GameWorld::setGamingMode(int mode)
{
    m_nGamingMode = mode;
    m_nInfiniteBigIndex = 0;
    m_nInfiniteSmallIndex = 0;
}

// Meant for a newly made world: the table pointers are assigned without releasing earlier ones.
// The tables, the equipped guns and the grades must all be in place before the last step works out
// the slot rows.
void GameWorld::initGameData()
{
    setm_pUILayerCache(CCObjectCache::create());
    m_pWeaponSystemDict = loadTable("plist/weaponSystem.plist");
    m_pSkillUpdateDict = loadTable("plist/skillUpdate.plist");
    m_pEnemyInfoDict = loadTable("plist/enemyInfo.plist");
    m_pChineseDict = loadTable("plist/chinese.plist");

    m_nCurDifficulty = m_nCurBigLevel = m_nCurSmallLevel = 0;
    m_bFirstRun = true;
    m_bFirstEnterGame = true;
    // Only the first of the four carried slots is filled; slots 4 and 5 belong to the gatling and
    // the rocket launcher, and equipAGun() does not touch them.
    m_mapEquipGun = {{0, GUN_SHOUQIANG_1}, {1, GUN_NONE}, {2, GUN_NONE},
                     {3, GUN_NONE},        {4, GUN_JIATELING}, {5, GUN_HUOJIANTONG}};
    for (auto& row : m_aSlotGunAttribute) std::fill(std::begin(row), std::end(row), 0.0f);
    // Skill grades start at 1 because their lists are read at grade - 1, while gun grades start at
    // 0, the table key "grade_0".
    std::fill(std::begin(m_aSkillGrade), std::end(m_aSkillGrade), 1);
    for (auto& row : m_aGunGrade) std::fill(std::begin(row), std::end(row), 0);
    m_aDifficultyUnlocked[0] = 1;
    m_aDifficultyUnlocked[1] = m_aDifficultyUnlocked[2] = 0;
    for (auto& difficulty : m_aBigLevelState)
        for (auto& big : difficulty) big[0] = big[1] = 0;
    m_aBigLevelState[0][0][0] = 1;
    for (auto& difficulty : m_aLittleLevelState)
        for (auto& big : difficulty)
            for (auto& small : big) {
                // Per small level: whether it is open, the fewest hurts of a win (-1 until there
                // is one) and whether its reward was given.
                small[0] = 0;
                small[1] = -1;
                small[2] = 0;
            }
    m_aLittleLevelState[0][0][0][0] = 1;
    m_vCompletedTeaching.clear();
    m_vClickedGuns = {0};
    resetAllTask();
    std::fill(std::begin(m_aReservedA), std::end(m_aReservedA), 0);
    std::fill(std::begin(m_aReservedB), std::end(m_aReservedB), 0);
    // Stamped together with the draw above, so GameTask keeps this set for the rest of the day.
    m_nTaskDay = static_cast<int>(XTools::getSystemTimeForDay());
    paddingGunAttribute();
}

// ---------------------------------------------------------------- data tables

const char* GameWorld::getGunTableKey(GunType gun)
{
    // An invalid gun falls back to the first gun's key, whereas the icon lookups below return null
    // for it.
    return kGunKeys[isGun(gun) ? gun : 0];
}

const char* GameWorld::getGunSmallIconFrame(GunType gun)
{
    return isGun(gun) ? kGunSmallIcons[gun] : nullptr;
}

const char* GameWorld::getGunBigIconFrame(GunType gun)
{
    return isGun(gun) ? kGunBigIcons[gun] : nullptr;
}

engine::Dictionary* GameWorld::gunEntry(GunType gun) const
{
    return child(m_pWeaponSystemDict, getGunTableKey(gun));
}

// The attribute must be 0..6, as it indexes the key list unchecked;
// getValueOfGunAttributeCString() lets only such values through.
engine::Dictionary* GameWorld::gradeEntry(GunType gun, int attribute) const
{
    engine::Dictionary* attributes = child(gunEntry(gun), kAttributeKeys[attribute]);
    // Uses the same fallback gun as getGunTableKey(), so the grade and the table entry belong to
    // one gun.
    int grade = getGradeOfGunAttribute(isGun(gun) ? gun : GUN_SHOUQIANG_1, attribute);
    char key[32];
    // A gun whose hurt has been raised twice from the start is at grade 2 and reads the entry
    // "grade_2".
    std::snprintf(key, sizeof key, "grade_%d", grade);
    return child(attributes, key);
}

// Prices and the shoot number are read directly from the gun's entry whatever the mode. The other
// attributes need a mode, and an unsupported one gives empty text.
std::string GameWorld::getValueOfGunAttributeCString(GunType gun, int attribute, int mode)
{
    engine::Dictionary* entry = gunEntry(gun);
    switch (attribute) {
    case GUN_ATTR_MONEY: return text(entry, "money");
    case GUN_ATTR_DIAMONDS: return text(entry, "zuanshi");
    case GUN_ATTR_BULLET_MONEY: return text(entry, "bulletmoney");
    case GUN_ATTR_SHOOT_NUM: return text(child(entry, "shootNum"), "value");
    case GUN_ATTR_HURT:
    case GUN_ATTR_CAPACITY:
    case GUN_ATTR_LOAD_SPEED:
    case GUN_ATTR_SHOOT_SPEED:
    case GUN_ATTR_BULLET_INTERVAL:
    case GUN_ATTR_SHUTTLE_INTERVAL:
        // The number of grades belongs to the attribute itself; stars and value come from the
        // entry of the grade the player now has.
        if (mode == GUN_MODE_GRADE_NUM) return text(child(entry, kAttributeKeys[attribute]), "gradeNum");
        if (mode == GUN_MODE_STARS) return text(gradeEntry(gun, attribute), "xingxing");
        if (mode == GUN_MODE_VALUE) return text(gradeEntry(gun, attribute), "value");
        return std::string();
    default:
        return std::string();  // attributes 7 and 8 have no table entry
    }
}

// Empty text converts to 0, so a missing entry reads as zero here.
float GameWorld::getValueOfGunAttribute(GunType gun, int attribute, int mode)
{
    if (attribute == GUN_ATTR_MONEY || attribute == GUN_ATTR_DIAMONDS || attribute == GUN_ATTR_BULLET_MONEY)
        return static_cast<float>(std::atoi(getValueOfGunAttributeCString(gun, attribute, mode).c_str()));
    if (attribute == GUN_ATTR_LOAD_SPEED && mode == GUN_MODE_RELOAD_STEP) {
        float capacity = getValueOfGunAttribute(gun, GUN_ATTR_CAPACITY, GUN_MODE_VALUE);
        float seconds = getValueOfGunAttribute(gun, GUN_ATTR_LOAD_SPEED, GUN_MODE_VALUE);
        if (seconds <= 0) return capacity;  // a table without a reload time refills at once
        // Bullets gained per frame at 60 frames a second: a capacity of 30 with a reload time of 2
        // seconds gives 30 / 120 = 0.25.
        return capacity / (seconds * 60.0f);
    }
    return static_cast<float>(std::atof(getValueOfGunAttributeCString(gun, attribute, mode).c_str()));
}

// Works out each occupied slot's row from the table and the current grades. It has to run again
// after a change of gun or grade before the rows show it.
void GameWorld::paddingGunAttribute()
{
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        GunType gun = getGunTypeOfID(slot);
        // An empty slot is skipped and its row keeps the old numbers, so the slot's gun and not
        // its row tells whether it is in use.
        if (gun == GUN_NONE) continue;
        float* row = m_aSlotGunAttribute[slot];
        row[0] = getValueOfGunAttribute(gun, GUN_ATTR_HURT, GUN_MODE_VALUE);
        row[1] = getValueOfGunAttribute(gun, GUN_ATTR_CAPACITY, GUN_MODE_VALUE);
        // Column 2 holds the step per frame, not the reload time in seconds that the table gives.
        row[2] = getValueOfGunAttribute(gun, GUN_ATTR_LOAD_SPEED, GUN_MODE_RELOAD_STEP);
        row[3] = getValueOfGunAttribute(gun, GUN_ATTR_SHOOT_SPEED, GUN_MODE_VALUE);
        row[4] = getValueOfGunAttribute(gun, GUN_ATTR_SHOOT_NUM, GUN_MODE_VALUE);
        row[5] = getValueOfGunAttribute(gun, GUN_ATTR_BULLET_INTERVAL, GUN_MODE_VALUE);
        row[6] = getValueOfGunAttribute(gun, GUN_ATTR_SHUTTLE_INTERVAL, GUN_MODE_VALUE);
        // Column 7 goes back to the full capacity on every call, for all occupied slots; column 8
        // is not touched.
        row[7] = row[1];
    }
}

// Reads one number of an enemy's entry, chosen by `kind`. An unknown name, a missing section and
// an unused kind such as 5 all give 0.
float GameWorld::getEnemyInfo(const char* name, int kind)
{
    engine::Dictionary* entry = name ? child(m_pEnemyInfoDict, name) : nullptr;
    if (!entry) return 0;
    auto intOf = [&](engine::Dictionary* dict, const char* key) {
        return dict ? static_cast<float>(dict->valueForKey(key)->intValue()) : 0.0f;
    };
    switch (kind) {
    case 0: return intOf(child(entry, "coins"), "max");
    case 1: return intOf(child(entry, "coins"), "min");
    case 2: return intOf(child(entry, "coins"), "probability");
    case 3: return intOf(entry, "huojiantong");
    case 4: return intOf(entry, "jiatelin");
    case 6: return intOf(child(entry, "sunshine"), "probability");  // the fraction is dropped
    case 7: return intOf(entry, "hp");
    case 8: return entry->valueForKey("hurtHPToHero")->floatValue();
    case 9: return intOf(child(entry, "sunshine"), "max");
    case 10: return intOf(child(entry, "sunshine"), "min");
    case 11: return entry->valueForKey("moveSpeed")->floatValue();
    case 12: return intOf(entry, "attackdis");
    default: return 0;
    }
}

namespace {

// The fields both enemies and turrets take, in the table's copy order.
void copyCommonEnemyFields(engine::Dictionary* entry, EnemyStats* target)
{
    // Either section may be missing from an entry; its three values are then 0.
    engine::Dictionary* coins = child(entry, "coins");
    engine::Dictionary* sunshine = child(entry, "sunshine");
    target->m_nCoinsProbability = coins ? coins->valueForKey("probability")->intValue() : 0;
    target->m_nCoinsMax = coins ? coins->valueForKey("max")->intValue() : 0;
    target->m_nCoinsMin = coins ? coins->valueForKey("min")->intValue() : 0;
    target->m_nMaxHP = entry->valueForKey("hp")->intValue();
    // Goes through the virtual setter, and only after the maximum is stored, so that an override
    // that looks at both sees the new maximum.
    target->setm_nHP(target->m_nMaxHP);
    target->m_fHurtHPToHero = entry->valueForKey("hurtHPToHero")->floatValue();
    // Read as a float, unlike kind 6 of getEnemyInfo(): 0.5 stays 0.5 here and becomes 0 there.
    target->m_fSunshineProbability = sunshine ? sunshine->valueForKey("probability")->floatValue() : 0;
    target->m_nSunshineMax = sunshine ? sunshine->valueForKey("max")->intValue() : 0;
    target->m_nSunshineMin = sunshine ? sunshine->valueForKey("min")->intValue() : 0;
    target->m_fMoveSpeed = entry->valueForKey("moveSpeed")->floatValue();
}

} // namespace

// An unknown name leaves the enemy's values as they were instead of clearing them.
void GameWorld::setEnemyInfo(const char* name, EnemyStats* enemy)
{
    engine::Dictionary* entry = name ? child(m_pEnemyInfoDict, name) : nullptr;
    if (!entry || !enemy) return;
    copyCommonEnemyFields(entry, enemy);
    enemy->m_nRocketDropChance = entry->valueForKey("huojiantong")->intValue();
    enemy->m_nGatlingDropChance = entry->valueForKey("jiatelin")->intValue();
    enemy->m_nBaLight = entry->valueForKey("balight")->intValue();  // a missing key reads 0
}

// Differs from setEnemyInfo() in also taking the attack distance, which is for turrets only.
void GameWorld::setTurretInfo(const char* name, EnemyStats* turret)
{
    engine::Dictionary* entry = name ? child(m_pEnemyInfoDict, name) : nullptr;
    if (!entry || !turret) return;
    copyCommonEnemyFields(entry, turret);
    turret->m_nRocketDropChance = entry->valueForKey("huojiantong")->intValue();
    turret->m_nGatlingDropChance = entry->valueForKey("jiatelin")->intValue();
    turret->m_nAttackDis = entry->valueForKey("attackdis")->intValue();
    turret->m_nBaLight = entry->valueForKey("balight")->intValue();
}

engine::String* GameWorld::skillListValue(int skill, const char* list, int grade) const
{
    char key[32];
    std::snprintf(key, sizeof key, "skill_%d", skill);
    engine::Dictionary* entry = child(m_pSkillUpdateDict, key);
    auto* values = entry ? dynamic_cast<engine::Array*>(entry->objectForKey(list)) : nullptr;
    // A grade below 1 must stop here: grade 0 would become -1 and, as an unsigned index, a huge
    // number.
    if (!values || grade < 1) return nullptr;
    return dynamic_cast<engine::String*>(values->objectAtIndex(static_cast<unsigned int>(grade - 1)));
}

float GameWorld::getSkillUpdateInfo(int skill, int kind, int grade)
{
    engine::String* value = nullptr;
    switch (kind) {
    case SKILL_KIND_COINS: value = skillListValue(skill, "coins", grade); break;
    case SKILL_KIND_DIAMONDS: value = skillListValue(skill, "zuanshi", grade); break;
    case SKILL_KIND_CURVALUE: {
        value = skillListValue(skill, "curvalue", grade);
        if (!value) return 0;
        const std::string& all = value->getString();
        // The entry may hold two parts joined by an underscore, and this takes the first: "15_20"
        // gives 15. Without an underscore the whole text is converted.
        return static_cast<float>(std::atof(all.substr(0, all.find('_')).c_str()));
    }
    // The number of grades does not depend on the `grade` argument, which is ignored here.
    case SKILL_KIND_GRADE_NUM: {
        char key[32];
        std::snprintf(key, sizeof key, "skill_%d", skill);
        engine::Dictionary* entry = child(m_pSkillUpdateDict, key);
        return entry ? entry->valueForKey("gradeNum")->floatValue() : 0;
    }
    default: return 0;
    }
    return value ? value->floatValue() : 0;
}

// Returns what follows the first underscore of the entry, "20" for "15_20", and empty text when
// there is none.
std::string GameWorld::getSkillUpdateInfoStrOfCURVALUE(int skill, int kind, int grade)
{
    if (kind != SKILL_KIND_CURVALUE) return std::string();
    engine::String* value = skillListValue(skill, "curvalue", grade);
    if (!value) return std::string();
    const std::string& all = value->getString();
    size_t at = all.find('_');
    return at == std::string::npos ? std::string() : all.substr(at + 1);
}

// Applies the grade the player now has, so the result changes as soon as
// updateGradeOfSkillUpdate() has run.
float GameWorld::getCurSkillUpdateValue(int skill)
{
    if (skill < 0 || skill >= kSkillCount) return 0;
    return getSkillUpdateInfo(skill, SKILL_KIND_CURVALUE, m_aSkillGrade[skill]);
}

std::string GameWorld::getText(const char* key) const
{
    return key ? text(m_pChineseDict, key) : std::string();
}

// ---------------------------------------------------------------- levels

bool GameWorld::isDifficultLevelUnClock(int d) const
{
    // The level functions index their arrays directly, so callers must keep difficulty, big and
    // small level within their ranges, all counted from 0.
    return m_aDifficultyUnlocked[d] == 1;
}

void GameWorld::unClockDifficultLevel(int d)
{
    m_aDifficultyUnlocked[d] = 1;
    GameRecord::writeRMS();
}

bool GameWorld::isBigLevelUnClock(int d, int b) const
{
    return m_aBigLevelState[d][b][0] == 1;
}

// Opens only the big level itself; its first small level has its own flag and must be opened
// separately, as openLevelsAfterWin() does.
void GameWorld::unClockBigLevel(int d, int b)
{
    m_aBigLevelState[d][b][0] = 1;
    GameRecord::writeRMS();
}

bool GameWorld::isLittleLevelUnClock(int d, int b, int s) const
{
    return m_aLittleLevelState[d][b][s][0] == 1;
}

void GameWorld::unClockLittleLevel(int d, int b, int s)
{
    m_aLittleLevelState[d][b][s][0] = 1;
    GameRecord::writeRMS();
}

// Searches from the last small level down and returns the highest open one. The result is also 0
// when none is open, so it does not prove that level 0 is.
int GameWorld::getNearestSmallLevelID(int d, int b) const
{
    for (int s = kSmallLevels - 1; s >= 0; --s)
        if (isLittleLevelUnClock(d, b, s)) return s;
    return 0;
}

void GameWorld::setLettleLevelHeroHurtNum(int d, int b, int s, int hurts)
{
    int* level = m_aLittleLevelState[d][b][s];
    level[0] = 1;
    // Keeps the best result: after a win with 3 hurts, one with 5 changes nothing and one with 1
    // is stored. The negative test lets the first win replace -1.
    if (hurts < level[1] || level[1] < 0) level[1] = hurts;
    GameRecord::writeRMS();
}

int GameWorld::getHeroHurtNumOfLittleLevel(int d, int b, int s) const
{
    return m_aLittleLevelState[d][b][s][1];
}

// Tells whether the level's reward was already given, so that a repeated win can be told from the
// first.
bool GameWorld::isLittleLevelHasGiveJiangli(int d, int b, int s) const
{
    return m_aLittleLevelState[d][b][s][2] == 1;
}

void GameWorld::setLittleLevelHasGiveJiangli(int d, int b, int s)
{
    m_aLittleLevelState[d][b][s][2] = 1;
    GameRecord::writeRMS();
}

GunType GameWorld::getUnClockGunFromLevel(int d, int b, int s) const
{
    struct Unlock { int d, b, s; GunType gun; };
    // Counted from 0 and matched on all three numbers: {0, 0, 4} is the fifth small level of the
    // first big level. Levels not listed unlock nothing and give GUN_NONE.
    static const Unlock table[] = {
        {0, 0, 0, GUN_JIQIANG_1},   {0, 0, 4, GUN_SANDAN_1},    {0, 0, 7, GUN_JUJI_1},
        {0, 1, 1, GUN_SHOUQIANG_2}, {0, 1, 3, GUN_JIQIANG_2},   {0, 1, 6, GUN_SANDAN_2},
        {0, 2, 1, GUN_JUJI_2},      {0, 2, 7, GUN_SHOUQIANG_3}, {0, 3, 2, GUN_JIQIANG_3},
        {0, 3, 7, GUN_SANDAN_3},    {0, 4, 4, GUN_JUJI_3},      {0, 5, 7, GUN_HUOJIANTONG},
        {1, 0, 0, GUN_SHOUQIANG_4}, {1, 0, 4, GUN_JIQIANG_4},   {1, 1, 0, GUN_SANDAN_4},
        {1, 1, 4, GUN_JUJI_4}};
    for (const Unlock& u : table)
        if (u.d == d && u.b == b && u.s == s) return u.gun;
    return GUN_NONE;
}

const char* GameWorld::getWinFrameFromHeroHurt(int hurts)
{
    // A level that was never won has -1 hurts and so gets no grade picture.
    if (hurts < 0) return nullptr;
    static const char* const frames[] = {"pingjia_S.png", "pingjia_A.png", "pingjia_B.png",
                                         "pingjia_C.png", "pingjia_D.png", "pingjia_E.png"};
    // Every two hurts cost one grade: 0 and 1 give S, 2 and 3 give A, and from 10 on it stays at
    // E.
    return frames[std::min(hurts / 2, 5)];
}

// Stores the result of the current level and opens the one after it, moving on to the next big
// level or difficulty at the end of a row. After the very last level only the result is stored.
void GameWorld::openLevelsAfterWin(int hurts)
{
    int d = m_nCurDifficulty, b = m_nCurBigLevel, s = m_nCurSmallLevel;
    setLettleLevelHeroHurtNum(d, b, s, hurts);
    if (s < kSmallLevels - 1) {
        unClockLittleLevel(d, b, s + 1);
    } else if (b < kBigLevels - 1) {
        // Both flags are needed, as a big level without an open small level would have nothing to
        // play.
        unClockBigLevel(d, b + 1);
        unClockLittleLevel(d, b + 1, 0);
    } else if (d < kDifficulties - 1) {
        unClockBigLevel(d + 1, 0);
        unClockLittleLevel(d + 1, 0, 0);
        // Set last, because each call saves: if the game stops in between, no difficulty is on
        // disk as open without its first level.
        unClockDifficultLevel(d + 1);
    }
}

// ---------------------------------------------------------------- guns and skills

void GameWorld::equipAGun(GunType gun)
{
    // Takes the first empty carried slot. Whether the gun is already carried is not tested here;
    // isGunHasEquip() answers that.
    bool placed = false;
    for (int slot = 0; slot < 4 && !placed; ++slot) {
        if (m_mapEquipGun[slot] == GUN_NONE) {
            m_mapEquipGun[slot] = gun;
            placed = true;
        }
    }
    if (!placed) {
        // With all four slots full, the gun in slot 0 is dropped and the rest move down: guns 0,
        // 1, 2, 3 become 1, 2, 3, 4 when gun 4 is equipped.
        for (int slot = 0; slot < 3; ++slot) m_mapEquipGun[slot] = m_mapEquipGun[slot + 1];
        m_mapEquipGun[3] = gun;
    }
    // Needed because the shift may have changed every carried slot, and the rows must follow their
    // guns.
    paddingGunAttribute();
    GameRecord::writeRMS();
}

// Leaves a gap and does not move the other guns; the next equipAGun() fills the first gap. The
// slot rows are not worked out again here.
void GameWorld::unloadAGun(GunType gun)
{
    for (int slot = 0; slot < 4; ++slot)
        if (m_mapEquipGun[slot] == gun) m_mapEquipGun[slot] = GUN_NONE;
    GameRecord::writeRMS();
}

GunType GameWorld::getGunTypeOfID(int slot) const
{
    // Uses find, since indexing would add an entry for an unknown slot; such a slot counts as
    // empty.
    auto it = m_mapEquipGun.find(slot);
    return it == m_mapEquipGun.end() ? GUN_NONE : it->second;
}

bool GameWorld::isGunHasEquip(GunType gun) const
{
    // Looks at the four carried slots only, so the guns that stay in slots 4 and 5 do not count as
    // equipped.
    for (int slot = 0; slot < 4; ++slot)
        if (getGunTypeOfID(slot) == gun) return true;
    return false;
}

int GameWorld::getGradeOfGunAttribute(GunType gun, int attribute) const
{
    if (!isGun(gun) || attribute < 0 || attribute >= kGunGradeAttributeCount) return 0;
    return m_aGunGrade[gun][attribute];
}

// Raises the grade without looking at the price or the number of grades, so the caller has to
// check both first. The slot rows keep the old value until paddingGunAttribute() runs.
void GameWorld::updateGunAttributeOnce(GunType gun, int attribute)
{
    if (!isGun(gun) || attribute < 0 || attribute >= kGunGradeAttributeCount) return;
    m_aGunGrade[gun][attribute] += 1;
    GameRecord::writeRMS();
}

void GameWorld::clickGun(int id)
{
    // Not saved here; the list reaches the second record with the next writeRMS(). A repeated id
    // does no harm to isGunHasClick().
    m_vClickedGuns.push_back(id);
}

bool GameWorld::isGunHasClick(int id) const
{
    return std::find(m_vClickedGuns.begin(), m_vClickedGuns.end(), id) != m_vClickedGuns.end();
}

int GameWorld::getGradeOfSkillUpdate(int skill) const
{
    // 0 stands for an unknown skill, since the grades of real ones start at 1.
    return skill >= 0 && skill < kSkillCount ? m_aSkillGrade[skill] : 0;
}

void GameWorld::updateGradeOfSkillUpdate(int skill)
{
    // Unlike a gun upgrade this does not save, so the new grade is only in memory until the next
    // writeRMS().
    if (skill >= 0 && skill < kSkillCount) m_aSkillGrade[skill] += 1;
}

// ---------------------------------------------------------------- tutorials and tasks

void GameWorld::doCompleteTeachingType(int id)
{
    m_vCompletedTeaching.push_back(id);
    GameRecord::writeRMS();
}

bool GameWorld::isThisTeachingComplete(int id) const
{
    return std::find(m_vCompletedTeaching.begin(), m_vCompletedTeaching.end(), id) != m_vCompletedTeaching.end();
}

void GameWorld::fillTaskInfo(int slot, int id)
{
    // An invalid slot or kind is ignored and the slot keeps its old task.
    if (slot < 0 || slot >= kTaskSlots || id < 0 || id >= kTaskKinds) return;
    m_aTasks[slot] = {id, TASK_RUNNING, 0, m_aTaskTable[id][0], m_aTaskTable[id][1], m_aTaskTable[id][2]};
}

// Draws until it finds a kind that no slot holds, the old kind of this slot included. The loop can
// end because there are more kinds than slots.
void GameWorld::resetATask(int slot)
{
    int id = 0;
    bool taken = true;
    while (taken) {
        id = static_cast<int>(engine::lrand48() % kTaskKinds);
        taken = false;
        for (const TaskInfo& task : m_aTasks)
            if (task.id == id) taken = true;
    }
    fillTaskInfo(slot, id);
}

void GameWorld::resetAllTask()
{
    // All slots are cleared before the first draw, so the kinds of the old set can be drawn again.
    for (TaskInfo& task : m_aTasks) task = TaskInfo{};
    for (int slot = 0; slot < kTaskSlots; ++slot) resetATask(slot);
}
