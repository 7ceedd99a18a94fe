// Achievements: when each kind of goal counts as reached, a reward paid once and saved at
// once, the gun reward, the tabs, the shipped table, and that the screen swallows touches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "MetaTestSupport.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UILayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/UIAchievementLayer.h"
#include "scene/UIAchievementLayerGoals.h"
#include "scene/advance/SlideScroolView.h"

namespace {

// Exercises the achievement rules and the screen that shows them. The tests set progress in
// PlayerData or GameWorld, then let the screen's opening or updateAchievementData turn reached
// goals from OPEN to READY, so the progress has to be set first. Collecting, by a tap, by
// onItemGetPressed or by calling collect, pays a READY goal and marks it COLLECTED. Those states
// sit in m_aAchievement, indexed by tab and then row. Two tests need no screen and feed goal and
// reward texts straight to AchievementGoals, and the last one walks the shipped rows.
class AchievementTest : public metatest::MetaScreenTest {
protected:
    UIAchievementLayer* openScreen()
    {
        // The cast gives null both when the world holds no layer and when it holds one of another
        // type, so one check covers both.
        auto* screen = dynamic_cast<UIAchievementLayer*>(world_->getm_pUIAchievementLayer());
        EXPECT_NE(screen, nullptr) << "the menu side builds the achievement screen";
        if (!screen) return nullptr;
        screen->openOver(scene_, 100);
        // Gives the screen thirty frames to settle, because tapWidget aims at where a widget
        // stands at that moment.
        frame(30);
        return screen;
    }
    // Looks for btn_get inside one row, since the rows share that widget name. A missing row or
    // button comes back as null, which isOpen and isGrey both answer with false, so the caller's
    // expectation fails.
    static engine::UIButton* collectButton(UIAchievementLayer* screen, int tab, int item)
    {
        engine::UILayer* row = screen->getItem(tab, item);
        return row ? dynamic_cast<engine::UIButton*>(row->getWidgetByName("btn_get")) : nullptr;
    }
    static int coins() { return MoneyData::shared()->getCoinsNum(); }
};

TEST_F(AchievementTest, EachKindOfGoalIsReachedAtItsCountAndUnknownOrBrokenGoalsNever)
{
    using Setup = std::function<void(PlayerData*)>;
    struct Case {
        const char* goal;
        Setup setup;
        bool reached;
    };
    // Here n includes the starting pistol, so n - 1 guns are bought: ownGuns(4) buys three and
    // reaches "getGun,3", while ownGuns(3) buys two and does not. The list has four guns, so n may
    // be at most 5.
    auto ownGuns = [](int n) {
        return [n](PlayerData* p) {
            const GunType guns[] = {GUN_JIQIANG_1, GUN_SANDAN_1, GUN_JUJI_1, GUN_SHOUQIANG_2};
            for (int i = 1; i < n; ++i) p->doBuyAGun(guns[i - 1]);
        };
    };
    const Setup none = [](PlayerData*) {};
    // The numbers in a comlevel goal count from one and the setter's from zero: "comlevel,1,2,8"
    // is met by (0, 1, 7), and "comlevel,2,2,8" is not. The broken killEnemy goals run with 5000
    // kills, so a missing or unreadable count taken as zero would show up as reached.
    const Case cases[] = {
        {"getGun,3", ownGuns(4), true},  // the starting pistol does not count
        {"getGun,3", ownGuns(3), false},
        {"updatePlayer,1", none, true},  // the first level counts as one
        {"updatePlayer,2", none, false},
        {"updatePlayer,2", [](PlayerData* p) { p->setm_nUpdatePlayerNum(1); }, true},
        {"updateGun,5", [](PlayerData* p) { p->setm_nUpdateGunNum(4); }, false},
        {"updateGun,5", [](PlayerData* p) { p->setm_nUpdateGunNum(5); }, true},
        {"updateSkill,3", [](PlayerData* p) { p->setm_nUpdateSkillNum(3); }, true},
        {"killEnemy,100", [](PlayerData* p) { p->setm_nKillEnemyNum(99); }, false},
        {"killEnemy,100", [](PlayerData* p) { p->setm_nKillEnemyNum(100); }, true},
        {"getS,1", [](PlayerData* p) { p->setm_nGetSNum(1); }, true},
        {"comlevel,1,2,8", none, false},
        {"comlevel,1,2,8", [](PlayerData*) { GameWorld::shared()->setLittleLevelHasGiveJiangli(0, 1, 7); }, true},
        {"comlevel,2,2,8", [](PlayerData*) { GameWorld::shared()->setLittleLevelHasGiveJiangli(0, 1, 7); }, false},
        {"comlevel,4,1,1", none, false},
        {"comlevel,1,1", none, false},
        {"killEnemy", [](PlayerData* p) { p->setm_nKillEnemyNum(5000); }, false},
        {"killEnemy,", [](PlayerData* p) { p->setm_nKillEnemyNum(5000); }, false},
        {"killEnemy,ten", [](PlayerData* p) { p->setm_nKillEnemyNum(5000); }, false},
        {"winLottery,1", none, false},
        {"", none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        // Each case starts from new singletons, so guns and counts from the case before cannot
        // help it. The purge has to come before PlayerData::shared() is fetched for the setup.
        testsupport::purgeGameSingletons();
        c.setup(PlayerData::shared());
        EXPECT_EQ(AchievementGoals::isReached(c.goal), c.reached);
    }
    // The purges replaced the GameWorld, so the fixture's pointer is fetched again.
    world_ = GameWorld::shared();
}

TEST(AchievementReward, TheFirstNonZeroOfCoinsAndDiamondsElseOneOfTheTwoGuns)
{
    using R = AchievementGoals::Reward;
    // The amount depends on the kind: a number of coins or diamonds, or the GunType when the
    // reward is a gun.
    struct Case {
        const char* give;
        R::Kind kind;
        int amount;
    };
    // The fields are read in the order coins, diamonds, gun, and the first that counts wins:
    // "300,7,0" pays 300 coins and drops the 7 diamonds. A negative or unreadable number, an
    // unknown gun name or missing fields give NOTHING with amount 0.
    const Case cases[] = {
        {"500,0,0", R::COINS, 500},        {"0,5,0", R::DIAMONDS, 5},     {"300,7,0", R::COINS, 300},
        {"0,0,heiyingm400", R::GUN, GUN_SHOUQIANG_3}, {"0,0,huojiantong", R::GUN, GUN_HUOJIANTONG},
        {"0,0,0", R::NOTHING, 0},          {"", R::NOTHING, 0},           {"0,0,laser", R::NOTHING, 0},
        {"-5,0,0", R::NOTHING, 0},         {"many,0,0", R::NOTHING, 0},   {"0", R::NOTHING, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.give);
        const R reward = AchievementGoals::rewardOf(c.give);
        EXPECT_EQ(reward.kind, c.kind);
        EXPECT_EQ(reward.amount, c.amount);
    }
}

TEST_F(AchievementTest, AReachedGoalPaysOnceWhenCollectedAndStaysCollectedAfterARestart)
{
    PlayerData::shared()->setm_nKillEnemyNum(100);  // combat tab, first row: 100 kills for 500 coins
    UIAchievementLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // Opening the screen was enough to mark the goal READY; the test made no call to
    // updateAchievementData.
    EXPECT_EQ(PlayerData::shared()->m_aAchievement[3][0], AchievementGoals::READY);
    EXPECT_TRUE(PlayerData::shared()->isHasCompleteAchievement());
    tapWidget(screen->getWidget("btn_xuanzhong3"));  // hidden, still pressable
    ASSERT_EQ(screen->getCurrentTab(), 3);
    engine::UIButton* collect = collectButton(screen, 3, 0);
    EXPECT_TRUE(isOpen(collect));

    const int before = coins();
    tapWidget(collect);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(PlayerData::shared()->m_aAchievement[3][0], AchievementGoals::COLLECTED);
    EXPECT_FALSE(collect->isTouchEnabled());
    EXPECT_EQ(collect->getShownFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("an_dacheng.png"));
    // The second collection is tried both through the disabled button and through collect itself,
    // so the refusal must come from the stored state and not just from the button.
    tapWidget(collect);
    EXPECT_FALSE(AchievementGoals::collect(3, 0));
    EXPECT_EQ(coins(), before + 500);
    EXPECT_FALSE(PlayerData::shared()->isHasCompleteAchievement());

    // The test never asks for a save, so the state and coins read back here must have been written
    // by the collection. Updating afterwards must not turn a COLLECTED goal back to READY, or it
    // could be paid again.
    reloadRecords();
    AchievementGoals::updateAchievementData();
    EXPECT_EQ(PlayerData::shared()->m_aAchievement[3][0], AchievementGoals::COLLECTED);
    EXPECT_FALSE(AchievementGoals::collect(3, 0));
    EXPECT_EQ(coins(), before + 500);
    world_ = GameWorld::shared();
}

TEST_F(AchievementTest, OpenGoalsShowAGreyButtonThatPaysNothing)
{
    UIAchievementLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    engine::UIButton* collect = collectButton(screen, 0, 0);
    EXPECT_TRUE(isGrey(collect));
    const int before = coins();
    // The argument 0 names tab 0, row 0, just as 300 in the store test names tab 3, row 0.
    screen->onItemGetPressed(0);  // a press that reached it anyway
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(PlayerData::shared()->m_aAchievement[0][0], AchievementGoals::OPEN);
}

TEST_F(AchievementTest, TheM400RewardMakesGunEightOwned)
{
    GameWorld::shared()->setLittleLevelHasGiveJiangli(0, 4, 7);  // story tab, sixth row: the factory on Easy
    // No screen is opened here, so the goal states have to be brought up to date by hand before
    // collect can pay.
    AchievementGoals::updateAchievementData();
    ASSERT_EQ(PlayerData::shared()->m_aAchievement[0][5], AchievementGoals::READY);
    // Checked before collecting, so the ownership seen afterwards can only come from the reward.
    EXPECT_FALSE(PlayerData::shared()->isGunHasBuy(GUN_SHOUQIANG_3));
    EXPECT_TRUE(AchievementGoals::collect(0, 5));
    EXPECT_TRUE(PlayerData::shared()->isGunHasBuy(GUN_SHOUQIANG_3));
}

TEST_F(AchievementTest, ATabShowsOnlyItsOwnListAndOnlyThatListTakesTouches)
{
    UIAchievementLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // In this order each later tap moves to a different tab from the one on show, so every step
    // after the first is a real switch.
    for (int tab : {2, 0, 1}) {
        SCOPED_TRACE(tab);
        tapWidget(screen->getWidget(("btn_xuanzhong" + std::to_string(tab)).c_str()));
        EXPECT_EQ(screen->getCurrentTab(), tab);
        for (int other = 0; other < UIAchievementLayer::kTabs; ++other) {
            EXPECT_EQ(screen->getList(other)->isVisible(), other == tab);
            EXPECT_EQ(screen->getWidget(("btn_xuanzhong" + std::to_string(other)).c_str())->isVisible(), other == tab);
        }
        // The count must stay at two however many tabs were visited: a hidden list that kept its
        // place would still take drags meant for the visible one.
        EXPECT_EQ(screen->getDelegateCount(), 2);  // the layout and the list on show
    }
}

TEST_F(AchievementTest, TouchesOutsideItsButtonsReachNothingBelow)
{
    UIAchievementLayer* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    const float points[][2] = {{400, 414}, {476, 200}, {150, 60}, {20, 20}, {780, 470}};
    for (const auto& p : points) tap(p[0], p[1]);
    // Touches that get past the screen are counted by floor_, so zero means that all five were
    // swallowed.
    EXPECT_EQ(floor_->began, 0);
    EXPECT_NE(screen->getParent(), nullptr);
    tapWidget(screen->getWidget("btn_return"));
    EXPECT_EQ(screen->getParent(), nullptr);
}

TEST_F(AchievementTest, TheStoresButtonOpensTheScreenOverTheStoreAndACollectionAsksTheStoreToRefresh)
{
    // Past the store's tutorial, so no hint covers the screen.
    for (int step : {101, 102, 103, 104, 105, 106, 107, 108, 109, 113}) world_->m_vCompletedTeaching.push_back(step);
    // Set before the screen opens, so that opening it finds the goal reached.
    PlayerData::shared()->setm_nKillEnemyNum(100);
    NUIStoreLayer* store = NUIStoreLayer::create();
    ASSERT_NE(store, nullptr);
    // The test builds the store itself, so it also has to register it with the world.
    world_->setm_pNUIStoreLayer(store);
    scene_->addChild(store);
    frame(2);
    tapWidget(store->getWidget("btn_chengjiu"));
    frame(30);
    auto* screen = dynamic_cast<UIAchievementLayer*>(world_->getm_pUIAchievementLayer());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), store);
    // Cleared first, so that a true value at the end can only come from the collection.
    store->setm_bUpdateNextFPS(false);
    const int before = coins();
    screen->onItemGetPressed(300);  // combat tab, first row
    EXPECT_EQ(coins(), before + 500);
    EXPECT_TRUE(store->getm_bUpdateNextFPS());
}

TEST_F(AchievementTest, EveryShippedGoalHasAKnownKindAndPaysExactlyOneReward)
{
    // These kinds take a single number, as in "killEnemy,100", so one comma is expected. A
    // comlevel goal takes three numbers and so has three commas.
    const std::set<std::string> counted = {"getGun", "updateGun", "updatePlayer", "updateSkill", "killEnemy", "getS"};
    for (int group = 0; group < PlayerData::kAchievementTabs; ++group) {
        engine::Array* rows = AchievementGoals::groupRows(group);
        ASSERT_NE(rows, nullptr) << group;
        ASSERT_GE(rows->count(), 1u);
        // A tab may not have more rows than PlayerData's limit for one tab.
        ASSERT_LE(rows->count(), static_cast<unsigned>(PlayerData::kAchievementsPerTab));
        for (unsigned i = 0; i < rows->count(); ++i) {
            engine::Dictionary* row = AchievementGoals::row(group, static_cast<int>(i));
            ASSERT_NE(row, nullptr);
            const std::string info = AchievementGoals::rowText(row, "taskInfo");
            const std::string give = AchievementGoals::rowText(row, "give");
            SCOPED_TRACE(info + " / " + give);
            EXPECT_FALSE(AchievementGoals::rowText(row, "taskName").empty());
            EXPECT_FALSE(AchievementGoals::rowText(row, "taskShow").empty());
            const std::string kind = info.substr(0, info.find(','));
            const size_t commas = std::count(info.begin(), info.end(), ',');
            EXPECT_TRUE(kind == "comlevel" ? commas == 3 : counted.count(kind) == 1 && commas == 1);
            // Stops here unless there are exactly two commas, because the splitting below relies
            // on them: with none, find returns npos, npos + 1 wraps to 0, and the whole text would
            // be read again as the next field.
            ASSERT_EQ(std::count(give.begin(), give.end(), ','), 2);
            const std::string coins = give.substr(0, give.find(','));
            const std::string rest = give.substr(give.find(',') + 1);
            const std::string diamonds = rest.substr(0, rest.find(','));
            const std::string gun = rest.substr(rest.find(',') + 1);
            // Counts the fields other than "0": "500,0,0" gives 1 and passes, while "300,7,0"
            // would give 2 and fail, as rewardOf would pay only its coins.
            const int paid = (coins != "0") + (diamonds != "0") + (gun != "0");
            EXPECT_EQ(paid, 1);
            if (gun != "0") EXPECT_TRUE(gun == "heiyingm400" || gun == "huojiantong");
        }
    }
}

} // namespace
