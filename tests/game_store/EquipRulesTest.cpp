// The four carried slots: moving, swapping, replacing and emptying, as the equip panel and
// the store's buy button do it.
#include "StoreTestSupport.h"

#include <array>

#include "game/advance/StoreRules.h"

namespace {

std::array<GunType, 4> slots()
{
    GameWorld* world = GameWorld::shared();
    return {world->getGunTypeOfID(0), world->getGunTypeOfID(1), world->getGunTypeOfID(2), world->getGunTypeOfID(3)};
}

void setSlots(const std::array<GunType, 4>& guns)
{
    for (int slot = 0; slot < 4; ++slot) GameWorld::shared()->m_mapEquipGun[slot] = guns[slot];
}

constexpr GunType A = GUN_SHOUQIANG_1, B = GUN_JIQIANG_1, C = GUN_SANDAN_1, _ = GUN_NONE;

// A gun sits in at most one slot: equipping a carried gun empties the slot it came from, or hands
// that slot the gun it displaces. A gun that was not carried simply overwrites the target, as in
// the third row, where B is then in no slot.
TEST_F(StoreTest, EquippingIntoASlotMovesSwapsOrReplaces)
{
    struct Case {
        const char* what;
        std::array<GunType, 4> before;
        int slot;
        GunType gun;
        std::array<GunType, 4> after;
    };
    const Case cases[] = {
        {"carried gun into an empty slot moves", {A, _, B, _}, 1, A, {_, A, B, _}},
        {"carried gun into a taken slot swaps", {A, _, B, _}, 2, A, {B, _, A, _}},
        {"new gun replaces what the slot held", {A, _, B, _}, 2, C, {A, _, C, _}},
        {"new gun into an empty slot", {_, _, _, _}, 3, C, {_, _, _, C}},
        {"a gun into its own slot stays", {A, B, _, _}, 1, B, {A, B, _, _}},
    };
    // Ownership comes first, as equipIntoSlot refuses a gun the player does not own.
    ownGun(A);
    ownGun(B);
    ownGun(C);
    for (const Case& c : cases) {
        // Writes the whole layout, so no row depends on the one before it.
        setSlots(c.before);
        EXPECT_TRUE(StoreRules::equipIntoSlot(c.slot, c.gun)) << c.what;
        EXPECT_EQ(slots(), c.after) << c.what;
    }
}

TEST_F(StoreTest, OnlyOwnedGunsGoIntoTheFourCarriedSlots)
{
    ownGun(A);
    setSlots({_, _, _, _});
    EXPECT_FALSE(StoreRules::equipIntoSlot(0, GUN_JUJI_4));  // not owned
    EXPECT_FALSE(StoreRules::equipIntoSlot(4, A));           // the gatling's slot
    EXPECT_FALSE(StoreRules::equipIntoSlot(-1, A));
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(slots(), (std::array<GunType, 4>{_, _, _, _}));
    EXPECT_FALSE(StoreRules::hasAnyGunEquipped());
}

TEST_F(StoreTest, EquipAndUnloadAreSavedAndRecomputeTheBattleSlots)
{
    ownGun(A);
    ownGun(B);
    setSlots({A, _, _, _});
    ASSERT_TRUE(StoreRules::equipIntoSlot(2, B));
    // Equipping must also refresh the numbers the battle reads for slot 2, whose entry 0 is the
    // gun's damage.
    EXPECT_FLOAT_EQ(GameWorld::shared()->m_aSlotGunAttribute[2][0],
                    GameWorld::shared()->getValueOfGunAttribute(B, GUN_ATTR_HURT, GUN_MODE_VALUE));
    EXPECT_EQ(StoreRules::buyButtonState(B), BUY_STATE_EQUIPPED);
    StoreRules::emptySlot(0);
    // Nothing is saved by the test itself, so the layout read back proves that equipIntoSlot and
    // emptySlot wrote it.
    restart();
    EXPECT_EQ(slots(), (std::array<GunType, 4>{_, _, B, _}));

    StoreRules::unloadEverywhere(B);
    EXPECT_EQ(StoreRules::buyButtonState(B), BUY_STATE_BOUGHT);
    restart();
    EXPECT_FALSE(StoreRules::hasAnyGunEquipped());
}

} // namespace
