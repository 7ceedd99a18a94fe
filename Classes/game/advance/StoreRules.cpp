/*
 * Decides what the player may buy, charges for it and applies the result to the shared game
 * objects; it keeps no state of its own. The purchase functions follow one sequence: test whether
 * the item can be bought, pass its price to charge, and change ownership, grades and counters only
 * if charge returns Shortfall::None. The slot functions cost nothing: they change which guns are
 * carried and have paddingGunAttribute recompute the attributes. Changes end in a save, either
 * through GameRecord::writeRMS or inside the GameWorld call that makes them.
 */
#include "game/advance/StoreRules.h"

#include "data/GameRecord.h"
#include "data/GameTask.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace StoreRules {

namespace {

bool isCarriedSlot(int slot)
{
    return slot >= 0 && slot < kCarriedSlots;
}

engine::Array* playerLevels()
{
    engine::Dictionary* table = PlistDataManager::shared()->loadPlist("plist/playerUpdateData.plist");
    return table ? dynamic_cast<engine::Array*>(table->objectForKey("PlayerInfo")) : nullptr;
}

// Null when the table is missing, the level lies outside it or the entry is not a dictionary, so
// callers need a single check.
engine::Dictionary* playerLevelEntry(int level)
{
    engine::Array* levels = playerLevels();
    if (!levels || level < 0 || level >= static_cast<int>(levels->count())) return nullptr;
    return dynamic_cast<engine::Dictionary*>(levels->objectAtIndex(level));
}

} // namespace

// A price equal to the balance is affordable: with 100 coins, a price of 100 passes and 101
// returns Coins. When both currencies are short, Coins is the one reported.
Shortfall shortfallOf(const Price& price)
{
    MoneyData* money = MoneyData::shared();
    if (price.coins > money->getCoinsNum()) return Shortfall::Coins;
    if (price.diamonds > money->getZuanNum()) return Shortfall::Diamonds;
    return Shortfall::None;
}

Shortfall charge(const Price& price)
{
    Shortfall shortfall = shortfallOf(price);
    if (shortfall != Shortfall::None) return shortfall;
    MoneyData* money = MoneyData::shared();
    // Amounts are passed negated because the call takes a change, not a new balance; a zero amount
    // skips it.
    if (price.coins) money->alertCoinsNum(-price.coins);
    if (price.diamonds) money->alertZuanNum(-price.diamonds);
    return Shortfall::None;
}

// ---------------------------------------------------------------- guns

Price gunPrice(GunType gun)
{
    GameWorld* world = GameWorld::shared();
    return {static_cast<int>(world->getValueOfGunAttribute(gun, GUN_ATTR_MONEY, GUN_MODE_VALUE)),
            static_cast<int>(world->getValueOfGunAttribute(gun, GUN_ATTR_DIAMONDS, GUN_MODE_VALUE))};
}

// The first condition that fails decides the state, so the slots are consulted only for a gun that
// is unlocked and owned.
BuyButtonState buyButtonState(GunType gun)
{
    PlayerData* player = PlayerData::shared();
    if (!player->isGunHasUnClock(gun)) return BUY_STATE_LOCKED;
    if (!player->isGunHasBuy(gun)) return BUY_STATE_CAN_BUY;
    return GameWorld::shared()->isGunHasEquip(gun) ? BUY_STATE_EQUIPPED : BUY_STATE_BOUGHT;
}

Shortfall buyGun(GunType gun, bool* bought)
{
    if (bought) *bought = false;
    // This None looks like the one after a completed purchase; a caller tells them apart through
    // bought.
    if (buyButtonState(gun) != BUY_STATE_CAN_BUY) return Shortfall::None;
    Shortfall shortfall = charge(gunPrice(gun));
    if (shortfall != Shortfall::None) return shortfall;
    PlayerData::shared()->doBuyAGun(gun);
    GameRecord::writeRMS();
    if (bought) *bought = true;
    return Shortfall::None;
}

int upgradeAttributeOfRow(int row)
{
    static const int attributes[kUpgradeRows] = {GUN_ATTR_HURT, GUN_ATTR_BULLET_INTERVAL, GUN_ATTR_CAPACITY,
                                                 GUN_ATTR_LOAD_SPEED};
    // A row outside the table falls back to the first attribute instead of reading past the array.
    return row >= 0 && row < kUpgradeRows ? attributes[row] : GUN_ATTR_HURT;
}

int gradesOf(GunType gun, int attribute)
{
    return static_cast<int>(GameWorld::shared()->getValueOfGunAttribute(gun, attribute, GUN_MODE_GRADE_NUM));
}

int upgradeCostOf(GunType gun, int attribute)
{
    return static_cast<int>(GameWorld::shared()->getValueOfGunAttribute(gun, attribute, GUN_MODE_STARS));
}

// With 5 grades, grade 4 can still rise and grade 5 cannot. upgradeGunAttribute tests this before
// it looks up a cost.
bool isAtLastGrade(GunType gun, int attribute)
{
    return GameWorld::shared()->getGradeOfGunAttribute(gun, attribute) >= gradesOf(gun, attribute);
}

UpgradeResult upgradeGunAttribute(GunType gun, int attribute)
{
    if (!PlayerData::shared()->isGunHasBuy(gun)) return UpgradeResult::NotOwned;
    if (isAtLastGrade(gun, attribute)) return UpgradeResult::AtLastGrade;
    // The coin part is zero, so with a non-negative coin balance a shortfall here can only mean
    // diamonds.
    if (charge({0, upgradeCostOf(gun, attribute)}) != Shortfall::None) return UpgradeResult::ShortOfDiamonds;
    PlayerData* player = PlayerData::shared();
    player->setm_nUpdateGunNum(player->getm_nUpdateGunNum() + 1);
    // The task counts first, so the save below keeps its progress too.
    GameTask::shared()->updateData(TASK_EVENT_UPGRADE_GUN);
    GameWorld::shared()->updateGunAttributeOnce(gun, attribute);  // saves
    GameWorld::shared()->paddingGunAttribute();
    return UpgradeResult::Done;
}

// ---------------------------------------------------------------- equip slots

bool equipIntoSlot(int slot, GunType gun)
{
    if (!isCarriedSlot(slot) || !PlayerData::shared()->isGunHasBuy(gun)) return false;
    GameWorld* world = GameWorld::shared();
    for (int other = 0; other < kCarriedSlots; ++other) {
        // Example: slot 0 holds A, slot 1 holds B, and B goes into slot 0. Slot 1 receives A, then
        // slot 0 receives B. If slot 0 was empty, slot 1 becomes empty. The old content must be
        // read before the target slot is overwritten below.
        if (other == slot || world->getGunTypeOfID(other) != gun) continue;
        // Already carried elsewhere: move it, or swap with what the slot held.
        world->m_mapEquipGun[other] = world->getGunTypeOfID(slot);
        break;
    }
    world->m_mapEquipGun[slot] = gun;
    world->paddingGunAttribute();
    GameRecord::writeRMS();
    return true;
}

void emptySlot(int slot)
{
    if (!isCarriedSlot(slot)) return;
    GameWorld* world = GameWorld::shared();
    // An already empty slot needs no recomputation and no save.
    if (world->getGunTypeOfID(slot) == GUN_NONE) return;
    world->m_mapEquipGun[slot] = GUN_NONE;
    world->paddingGunAttribute();
    GameRecord::writeRMS();
}

void unloadEverywhere(GunType gun)
{
    GameWorld* world = GameWorld::shared();
    world->unloadAGun(gun);  // saves
    world->paddingGunAttribute();
}

bool hasAnyGunEquipped()
{
    GameWorld* world = GameWorld::shared();
    for (int slot = 0; slot < kCarriedSlots; ++slot)
        if (world->getGunTypeOfID(slot) != GUN_NONE) return true;
    return false;
}

// ---------------------------------------------------------------- skills

bool isSkillUnlocked(int skill)
{
    // Each skill's parent in the tree; -1 for the root.
    static const int parent[kSkillCount] = {-1, 8, 0, 1, 3, 0, 7, 3, 5};
    // The range check must precede the array access; through it raiseSkill reports an unknown
    // skill as Locked.
    if (skill < 0 || skill >= kSkillCount) return false;
    if (parent[skill] < 0) return true;
    // Only the direct parent is checked. Skill 1 has parent 8, so it opens once skill 8 reaches
    // grade 5, whatever the grade of skill 5 above that.
    return GameWorld::shared()->getGradeOfSkillUpdate(parent[skill]) >= kSkillTreeGrade;
}

int skillGrades(int skill)
{
    return static_cast<int>(GameWorld::shared()->getSkillUpdateInfo(skill, SKILL_KIND_GRADE_NUM, 0));
}

bool isSkillAtTop(int skill)
{
    return GameWorld::shared()->getGradeOfSkillUpdate(skill) >= skillGrades(skill);
}

// Both amounts are looked up with the current grade, so the price must be taken before the grade
// goes up; afterwards the same call gives the price of the following step.
Price skillPrice(int skill)
{
    GameWorld* world = GameWorld::shared();
    int grade = world->getGradeOfSkillUpdate(skill);
    return {static_cast<int>(world->getSkillUpdateInfo(skill, SKILL_KIND_COINS, grade)),
            static_cast<int>(world->getSkillUpdateInfo(skill, SKILL_KIND_DIAMONDS, grade))};
}

RaiseResult raiseSkill(int skill, Shortfall* shortfall)
{
    if (shortfall) *shortfall = Shortfall::None;
    if (!isSkillUnlocked(skill)) return RaiseResult::Locked;
    if (isSkillAtTop(skill)) return RaiseResult::AtTop;
    Shortfall paid = charge(skillPrice(skill));
    if (shortfall) *shortfall = paid;
    if (paid != Shortfall::None) return RaiseResult::Short;
    PlayerData* player = PlayerData::shared();
    player->setm_nUpdateSkillNum(player->getm_nUpdateSkillNum() + 1);
    // The counter, the grade and the task progress all change before the one save below, so that
    // it covers them together.
    GameWorld::shared()->updateGradeOfSkillUpdate(skill);
    GameTask::shared()->updateData(TASK_EVENT_UPGRADE_SKILL);
    GameRecord::writeRMS();
    return RaiseResult::Done;
}

// ---------------------------------------------------------------- player level

int playerLevelCount()
{
    engine::Array* levels = playerLevels();
    return levels ? static_cast<int>(levels->count()) : 0;
}

// Levels start at 0: with 40 entries, level 39 is the top. A missing table counts 0 entries, so
// level 0 is already at the top and raisePlayerLevel stops before playerLevelPrice could return
// its zero price.
bool isPlayerAtTopLevel()
{
    return PlayerData::shared()->getPlayerLevel() >= playerLevelCount() - 1;
}

Price playerLevelPrice()
{
    engine::Dictionary* entry = playerLevelEntry(PlayerData::shared()->getPlayerLevel());
    if (!entry) return {};
    return {entry->valueForKey("toNextNeedCoins")->intValue(), entry->valueForKey("toNextNeedZuan")->intValue()};
}

RaiseResult raisePlayerLevel(Shortfall* shortfall)
{
    if (shortfall) *shortfall = Shortfall::None;
    if (isPlayerAtTopLevel()) return RaiseResult::AtTop;
    Shortfall paid = charge(playerLevelPrice());
    if (shortfall) *shortfall = paid;
    if (paid != Shortfall::None) return RaiseResult::Short;
    PlayerData* player = PlayerData::shared();
    player->setm_nUpdatePlayerNum(player->getm_nUpdatePlayerNum() + 1);
    // The level rises only after the charge, whose price came from the old level, and before
    // updatePlayerLevelInfo, so that the refresh runs with the new level in place.
    player->setPlayerLevel(player->getPlayerLevel() + 1);
    player->updatePlayerLevelInfo();
    GameRecord::writeRMS();
    return RaiseResult::Done;
}

} // namespace StoreRules
