// StoreRules: what the gun store and the upgrade screens may buy and what each purchase
// changes. Every purchase checks all the currencies it needs before it takes any, changes
// the money only through the money record's operations, and saves at once.
#pragma once

#include "data/GameTypes.h"

struct Price {
    int coins = 0;
    int diamonds = 0;
};

// Which currency a purchase was short of (coins are checked first).
enum class Shortfall { None, Coins, Diamonds };

// The store's buy button for a gun: what a press on it does.
enum BuyButtonState {
    BUY_STATE_LOCKED = 0,
    BUY_STATE_CAN_BUY = 1,
    BUY_STATE_BOUGHT = 2,
    BUY_STATE_EQUIPPED = 3,
};

namespace StoreRules {

constexpr int kCarriedSlots = 4;
constexpr int kSkillTreeGrade = 5;  // a skill opens its children at this grade

Shortfall shortfallOf(const Price& price);
// Takes both amounts when both suffice; takes nothing otherwise.
Shortfall charge(const Price& price);

// ---- guns
Price gunPrice(GunType gun);
BuyButtonState buyButtonState(GunType gun);
// An unlocked gun not owned yet: charges its price, adds it to the owned guns and saves.
// Locked or owned guns change nothing (reported as no shortfall, nothing bought).
Shortfall buyGun(GunType gun, bool* bought = nullptr);

// The four upgradable attributes in the store's row order: damage, fire interval,
// capacity, reload speed.
constexpr int kUpgradeRows = 4;
int upgradeAttributeOfRow(int row);
int gradesOf(GunType gun, int attribute);
// Diamonds for the next grade (the table's "xingxing" of the current grade).
int upgradeCostOf(GunType gun, int attribute);
bool isAtLastGrade(GunType gun, int attribute);
enum class UpgradeResult { Done, NotOwned, AtLastGrade, ShortOfDiamonds };
// One grade up: counts the upgrade, takes the cost, saves.
UpgradeResult upgradeGunAttribute(GunType gun, int attribute);

// ---- equip slots 0-3 (the battle takes its guns from them)
// The gun goes into the slot: from another slot it moves there (the two slots change guns
// when the slot was taken), otherwise it replaces what the slot held. Recomputes the slots'
// battle attributes and saves. Guns the player does not own are refused.
bool equipIntoSlot(int slot, GunType gun);
void emptySlot(int slot);
// The buy button's "unload": every slot holding the gun becomes empty.
void unloadEverywhere(GunType gun);
bool hasAnyGunEquipped();

// ---- skills
bool isSkillUnlocked(int skill);
int skillGrades(int skill);
bool isSkillAtTop(int skill);
Price skillPrice(int skill);  // of the next grade
enum class RaiseResult { Done, Locked, AtTop, Short };
RaiseResult raiseSkill(int skill, Shortfall* shortfall = nullptr);

// ---- player level (0-based, shown as level + 1)
int playerLevelCount();
bool isPlayerAtTopLevel();
Price playerLevelPrice();  // of the next level
RaiseResult raisePlayerLevel(Shortfall* shortfall = nullptr);

} // namespace StoreRules
