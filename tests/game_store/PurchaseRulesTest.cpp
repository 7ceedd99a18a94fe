// Buying guns, skill grades and player levels: every currency is checked before any is
// taken, and a purchase is on disk at once.
#include "StoreTestSupport.h"

#include "game/advance/StoreRules.h"

namespace {

// The coins are tested before the diamonds, which decides the answer when both are short. Nothing
// is taken until both tests have passed: 5000 coins cover 1500, yet they stay at 5000 because 4
// diamonds do not cover 5.
TEST_F(StoreTest, AChargeTakesBothCurrenciesOrNothing)
{
    struct Case {
        int coins, diamonds;
        Price price;
        Shortfall expected;
        int coinsAfter, diamondsAfter;
    };
    const Case cases[] = {
        {1200, 0, {1200, 0}, Shortfall::None, 0, 0},
        {1199, 9, {1200, 0}, Shortfall::Coins, 1199, 9},
        {5000, 4, {1500, 5}, Shortfall::Diamonds, 5000, 4},  // enough coins, too few diamonds
        {100, 1, {1500, 5}, Shortfall::Coins, 100, 1},       // short of both: coins reported
        {3000, 7, {1500, 5}, Shortfall::None, 1500, 2},
        {0, 0, {0, 0}, Shortfall::None, 0, 0},
    };
    for (const Case& c : cases) {
        // Both amounts are set anew, so a row does not inherit what the previous charge left.
        setWallet(c.coins, c.diamonds);
        EXPECT_EQ(StoreRules::charge(c.price), c.expected) << c.coins << "/" << c.diamonds;
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_EQ(diamonds(), c.diamondsAfter);
    }
}

TEST_F(StoreTest, BuyingAGunChargesItsPriceAndIsSavedAtOnce)
{
    // A gun has to be unlocked before it can be bought; without this the button state would be
    // locked.
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
    const Price price = StoreRules::gunPrice(GUN_JIQIANG_1);
    ASSERT_EQ(price.coins, 1200);  // the weapon table's "money"
    EXPECT_EQ(StoreRules::buyButtonState(GUN_JIQIANG_1), BUY_STATE_CAN_BUY);

    setWallet(1199, 50);
    // Starts as true so that the false below can only have been written by buyGun.
    bool bought = true;
    EXPECT_EQ(StoreRules::buyGun(GUN_JIQIANG_1, &bought), Shortfall::Coins);
    EXPECT_FALSE(bought);
    EXPECT_EQ(coins(), 1199);
    EXPECT_EQ(diamonds(), 50);

    // 1500 - 1200 leaves the 300 coins expected after the restart, and the 50 diamonds are
    // untouched by a price in coins.
    setWallet(1500, 50);
    EXPECT_EQ(StoreRules::buyGun(GUN_JIQIANG_1, &bought), Shortfall::None);
    EXPECT_TRUE(bought);
    EXPECT_EQ(StoreRules::buyButtonState(GUN_JIQIANG_1), BUY_STATE_BOUGHT);

    restart();
    EXPECT_TRUE(PlayerData::shared()->isGunHasBuy(GUN_JIQIANG_1));
    EXPECT_EQ(coins(), 300);
    EXPECT_EQ(diamonds(), 50);
    // Owned now: a second purchase takes nothing.
    EXPECT_EQ(StoreRules::buyGun(GUN_JIQIANG_1, &bought), Shortfall::None);
    EXPECT_FALSE(bought);
    EXPECT_EQ(coins(), 300);
}

TEST_F(StoreTest, ADiamondGunShortOfDiamondsTakesNothingAndALockedGunCannotBeBought)
{
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_2);
    ASSERT_EQ(StoreRules::gunPrice(GUN_JIQIANG_2).diamonds, 25);
    // One diamond short of the 25, with far more coins than needed, so the refusal can only come
    // from the diamonds.
    setWallet(90000, 24);
    bool bought = true;
    EXPECT_EQ(StoreRules::buyGun(GUN_JIQIANG_2, &bought), Shortfall::Diamonds);
    EXPECT_FALSE(bought);
    EXPECT_EQ(coins(), 90000);
    EXPECT_EQ(diamonds(), 24);

    EXPECT_EQ(StoreRules::buyButtonState(GUN_SANDAN_1), BUY_STATE_LOCKED);
    // A locked gun also gives Shortfall::None, as nothing was short. A caller that needs to know
    // whether the gun changed hands has to read the bought flag, not the return value.
    EXPECT_EQ(StoreRules::buyGun(GUN_SANDAN_1, &bought), Shortfall::None);
    EXPECT_FALSE(bought);
    EXPECT_EQ(coins(), 90000);
    EXPECT_FALSE(PlayerData::shared()->isGunHasBuy(GUN_SANDAN_1));
}

TEST_F(StoreTest, APlayerLevelThatCostsBothCurrenciesNeedsBoth)
{
    PlayerData* player = PlayerData::shared();
    player->setPlayerLevel(4);
    const Price price = StoreRules::playerLevelPrice();
    ASSERT_EQ(price.coins, 1500);  // the table's entry 4 asks for coins and diamonds
    ASSERT_EQ(price.diamonds, 2);

    // Exactly enough coins and one diamond too few: the coins must still be there after the
    // refusal.
    setWallet(1500, 1);
    Shortfall shortfall = Shortfall::None;
    EXPECT_EQ(StoreRules::raisePlayerLevel(&shortfall), StoreRules::RaiseResult::Short);
    EXPECT_EQ(shortfall, Shortfall::Diamonds);
    EXPECT_EQ(coins(), 1500);
    EXPECT_EQ(player->getPlayerLevel(), 4);

    setWallet(1500, 2);
    // The damage is read before the raise, because the new level has to show in the player's
    // values at once, without a restart.
    const float damageBefore = player->getEBulletHurt();
    EXPECT_EQ(StoreRules::raisePlayerLevel(&shortfall), StoreRules::RaiseResult::Done);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(diamonds(), 0);
    EXPECT_GT(player->getEBulletHurt(), damageBefore);

    restart();
    EXPECT_EQ(PlayerData::shared()->getPlayerLevel(), 5);
    // The saved counter stands at 1 because the refused attempt above is not counted.
    EXPECT_EQ(PlayerData::shared()->getm_nUpdatePlayerNum(), 1);
}

TEST_F(StoreTest, TheTopPlayerLevelCannotBeRaised)
{
    // Levels run from 0, so with 50 of them the top one is 49.
    const int levels = StoreRules::playerLevelCount();
    ASSERT_EQ(levels, 50);
    PlayerData::shared()->setPlayerLevel(levels - 1);
    // The wallet is filled so that a lack of money cannot be what stops the raise.
    setWallet(1000000, 1000);
    EXPECT_TRUE(StoreRules::isPlayerAtTopLevel());
    EXPECT_EQ(StoreRules::raisePlayerLevel(), StoreRules::RaiseResult::AtTop);
    EXPECT_EQ(PlayerData::shared()->getPlayerLevel(), levels - 1);
    EXPECT_EQ(coins(), 1000000);
}

} // namespace
