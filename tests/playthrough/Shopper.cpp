/*
 * Spends the player's money by calling the store layer's own button handlers, so a purchase goes
 * through the same code as a tap. A call to shopOnce makes at most one successful change and
 * returns its description; an empty string means no step had anything to report. The steps choose
 * by StoreRules, note the balances, press the buttons, and then compare the game's state with what
 * was expected. Mismatches are collected as faults and do not stop the shopping.
 */
#include "Shopper.h"

#include <algorithm>

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "game/advance/StoreRules.h"
#include "scene/NUIStoreLayer.h"
#include "scene/UIChoosePlayerUpdate.h"
#include "scene/UI_WhetherBuy.h"

namespace playthrough {

namespace {

int coins() { return MoneyData::shared()->getCoinsNum(); }
int diamonds() { return MoneyData::shared()->getZuanNum(); }

bool affordable(const Price& price, int keep = 0)
{
    // The reserve and `keep` bind coins only; diamonds may be spent down to zero. With a price of
    // 300 and 500 to keep, the player needs 800 coins on top of kCoinReserve.
    return coins() - price.coins >= Shopper::kCoinReserve + keep && diamonds() >= price.diamonds;
}

// The coins put by for the cheapest gun the story has opened that coins alone buy.
int savingsForTheNextGun()
{
    // Zero means no such gun has been found yet. If it stays zero, callers hold back nothing
    // beyond the reserve. Candidates at 800 and 500 coins give 500.
    int cheapest = 0;
    for (int gun = GUN_SHOUQIANG_1; gun <= GUN_JUJI_4; ++gun) {
        const auto type = static_cast<GunType>(gun);
        const Price price = StoreRules::gunPrice(type);
        if (StoreRules::buyButtonState(type) != BUY_STATE_CAN_BUY || price.diamonds > 0) continue;
        if (cheapest == 0 || price.coins < cheapest) cheapest = price.coins;
    }
    return cheapest;
}

std::string gunName(GunType gun) { return GameWorld::getGunTableKey(gun); }

// The carried guns worth most: the four latest tiers owned (the value grows with the tier).
std::vector<GunType> bestOwnedGuns()
{
    std::vector<GunType> owned;
    // Walking down from the highest gun number puts the latest tiers first, so the resize below
    // cuts off the lowest ones.
    for (int gun = GUN_JUJI_4; gun >= GUN_SHOUQIANG_1; --gun)
        if (PlayerData::shared()->isGunHasBuy(static_cast<GunType>(gun))) owned.push_back(static_cast<GunType>(gun));
    if (owned.size() > StoreRules::kCarriedSlots) owned.resize(StoreRules::kCarriedSlots);
    return owned;
}

std::vector<GunType> carriedGuns()
{
    std::vector<GunType> carried;
    // Empty slots are skipped, so a result shorter than kCarriedSlots tells the caller that a slot
    // is free.
    for (int slot = 0; slot < StoreRules::kCarriedSlots; ++slot)
        if (GameWorld::shared()->getGunTypeOfID(slot) != GUN_NONE) carried.push_back(GameWorld::shared()->getGunTypeOfID(slot));
    return carried;
}

bool contains(const std::vector<GunType>& guns, GunType gun)
{
    return std::find(guns.begin(), guns.end(), gun) != guns.end();
}

} // namespace

std::string Shopper::shopOnce(NUIStoreLayer* store)
{
    if (!store) return "";
    // The order sets the priorities: a new gun gets the money first, and the carried set is
    // settled before diamonds go into carried guns. The first step that returns text ends the
    // call, so a gun bought now is equipped by a later call at the earliest.
    for (auto step : {&Shopper::buyAGun, &Shopper::carryTheBestGuns, &Shopper::raiseThePlayer, &Shopper::raiseASkill,
                      &Shopper::upgradeACarriedGun}) {
        std::string done = (this->*step)(store);
        if (!done.empty()) {
            bought_.push_back(done);
            return done;
        }
    }
    return "";
}

void Shopper::expectSpent(const std::string& what, int coinsBefore, int diamondsBefore, int coinPrice, int diamondPrice)
{
    // Needs the balances from before the press and must run after it. Both currencies have to
    // match exactly: 1000 coins and a price of 300 must leave 700, and a charge in the wrong
    // currency is a fault too.
    if (coins() != coinsBefore - coinPrice || diamonds() != diamondsBefore - diamondPrice)
        faults_.push_back(what + ": coins " + std::to_string(coinsBefore) + " -> " + std::to_string(coins()) +
                          ", diamonds " + std::to_string(diamondsBefore) + " -> " + std::to_string(diamonds()) +
                          " for a price of " + std::to_string(coinPrice) + " coins and " +
                          std::to_string(diamondPrice) + " diamonds");
}

// The latest unlocked gun it can pay for: picked in the list, the buy button, yes.
std::string Shopper::buyAGun(NUIStoreLayer* store)
{
    // Going downwards makes the highest-numbered affordable gun win over cheaper early ones.
    for (int value = GUN_HUOJIANTONG; value >= GUN_SHOUQIANG_1; --value) {
        const auto gun = static_cast<GunType>(value);
        if (gun == GUN_JIATELING || gun == GUN_HUOJIANTONG) continue;  // slots 4 and 5 come from supply boxes
        if (StoreRules::buyButtonState(gun) != BUY_STATE_CAN_BUY || !affordable(StoreRules::gunPrice(gun))) continue;
        const Price price = StoreRules::gunPrice(gun);
        // Taken before the buttons are pressed, because afterwards the old balances can no longer
        // be read.
        const int coinsBefore = coins(), diamondsBefore = diamonds();
        store->onGunInfoSelectCallBack(gun);
        store->onBuyGunPressed();
        // The cast gives null when no child has this tag or it is another kind of dialog. The
        // empty return then lets shopOnce go on to its next step, with the fault already noted.
        auto* dialog = dynamic_cast<UI_WhetherBuy*>(store->getChildByTag(NUIStoreLayer::kBuyDialogTag));
        if (!dialog) {
            faults_.push_back("no buy dialog for " + gunName(gun));
            return "";
        }
        store->onWetherBuyDialogPressYes(dialog);
        const std::string what = "gun " + gunName(gun);
        expectSpent(what, coinsBefore, diamondsBefore, price.coins, price.diamonds);
        if (!PlayerData::shared()->isGunHasBuy(gun)) faults_.push_back(what + " not owned after buying");
        return what;
    }
    return "";
}

// One change towards carrying the four best owned guns: a worse carried gun unloaded, or a
// better one equipped (the buy button of a shown gun unloads or equips it).
std::string Shopper::carryTheBestGuns(NUIStoreLayer* store)
{
    const std::vector<GunType> best = bestOwnedGuns();
    const std::vector<GunType> carried = carriedGuns();
    for (GunType gun : best) {
        if (contains(carried, gun)) continue;
        // With all slots taken, a swap needs two calls. Say the best are guns 9, 8, 7, 6 and 9, 8,
        // 7, 2 are carried: this call unloads 2, and the next finds a free slot and equips 6.
        if (carried.size() == StoreRules::kCarriedSlots) {
            for (GunType worse : carried)
                if (!contains(best, worse)) {
                    store->onGunInfoSelectCallBack(worse);
                    store->onBuyGunPressed();
                    if (GameWorld::shared()->isGunHasEquip(worse)) faults_.push_back("could not unload " + gunName(worse));
                    return "unloaded " + gunName(worse);
                }
        }
        store->onGunInfoSelectCallBack(gun);
        store->onBuyGunPressed();
        if (!GameWorld::shared()->isGunHasEquip(gun)) faults_.push_back("could not equip " + gunName(gun));
        return "equipped " + gunName(gun);
    }
    return "";
}

// The player upgrade dialog opened on the store, its upgrade button, closed again.
std::string Shopper::raiseThePlayer(NUIStoreLayer* store)
{
    // Levels must leave enough coins for the cheapest gun on offer; otherwise steady small
    // upgrades could keep the player from ever affording it.
    if (StoreRules::isPlayerAtTopLevel() || !affordable(StoreRules::playerLevelPrice(), savingsForTheNextGun())) return "";
    const Price price = StoreRules::playerLevelPrice();
    const int coinsBefore = coins(), diamondsBefore = diamonds();
    const int level = PlayerData::shared()->getPlayerLevel();
    UIChoosePlayerUpdate* dialog = UIChoosePlayerUpdate::create();
    store->addChild(dialog, NUIStoreLayer::kDialogZOrder);
    dialog->onUpdatePressed();
    dialog->removeFromParent();
    // The stored level rises by one, but the text counts one higher: going from stored level 3 to
    // 4 is reported as "player level 5".
    const std::string what = "player level " + std::to_string(level + 2);
    expectSpent(what, coinsBefore, diamondsBefore, price.coins, price.diamonds);
    if (PlayerData::shared()->getPlayerLevel() != level + 1) faults_.push_back(what + " not reached");
    return what;
}

// The cheapest skill it may raise: the skill view opened, the skill chosen, raised, closed.
std::string Shopper::raiseASkill(NUIStoreLayer* store)
{
    int cheapest = -1;
    for (int skill = 0; skill < kSkillCount; ++skill) {
        if (!StoreRules::isSkillUnlocked(skill) || StoreRules::isSkillAtTop(skill)) continue;
        if (!affordable(StoreRules::skillPrice(skill), savingsForTheNextGun())) continue;
        // Only coin prices are compared, and on a tie the lower skill number stays chosen. The
        // index -1 is tested first, so it never reaches skillPrice.
        if (cheapest < 0 || StoreRules::skillPrice(skill).coins < StoreRules::skillPrice(cheapest).coins) cheapest = skill;
    }
    if (cheapest < 0) return "";
    const Price price = StoreRules::skillPrice(cheapest);
    const int coinsBefore = coins(), diamondsBefore = diamonds();
    // Read before the raise, so that the check below can demand exactly one grade more.
    const int grade = GameWorld::shared()->getGradeOfSkillUpdate(cheapest);
    store->onSkillUpdatePressedCallBack();
    store->onSkillPressed(cheapest);
    store->onSKillUpdateLayerUpdatePressed();
    store->onExitSkillUpdateLayer();
    const std::string what = "skill " + std::to_string(cheapest) + " grade " + std::to_string(grade + 1);
    expectSpent(what, coinsBefore, diamondsBefore, price.coins, price.diamonds);
    if (GameWorld::shared()->getGradeOfSkillUpdate(cheapest) != grade + 1) faults_.push_back(what + " not reached");
    return what;
}

// Diamonds into the carried guns, damage first, through the store's upgrade buttons.
std::string Shopper::upgradeACarriedGun(NUIStoreLayer* store)
{
    // Rows form the outer loop, so a row is tried on all the carried guns before the next row gets
    // a turn. With 3 diamonds, a first gun asking 5 is passed over and the second gun's same row
    // is tried next.
    for (int row = 0; row < StoreRules::kUpgradeRows; ++row) {
        const int attribute = StoreRules::upgradeAttributeOfRow(row);
        for (GunType gun : carriedGuns()) {
            if (StoreRules::isAtLastGrade(gun, attribute)) continue;
            const int cost = StoreRules::upgradeCostOf(gun, attribute);
            if (cost > diamonds()) continue;
            const int diamondsBefore = diamonds(), coinsBefore = coins();
            const int grade = GameWorld::shared()->getGradeOfGunAttribute(gun, attribute);
            store->onGunInfoSelectCallBack(gun);
            // The button takes the row, while StoreRules and GameWorld take the attribute mapped
            // from it. The gun has to be selected beforehand, as the call itself names none.
            store->onUpdatePressed(row);
            const std::string what = gunName(gun) + " attribute " + std::to_string(attribute) + " grade " +
                                     std::to_string(grade + 1);
            // Gun upgrades are expected to cost diamonds alone, so any change in coins is recorded
            // as a fault.
            expectSpent(what, coinsBefore, diamondsBefore, 0, cost);
            if (GameWorld::shared()->getGradeOfGunAttribute(gun, attribute) != grade + 1)
                faults_.push_back(what + " not reached");
            return what;
        }
    }
    return "";
}

} // namespace playthrough
