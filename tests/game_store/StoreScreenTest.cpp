// What the store screen and its upgrade dialogs show for a given progress: the strength
// timer, the attribute values, the list's locks and new-gun glows, the upgrade buttons at
// the last grade, the skill view's locked skills and the player dialog's prices.
#include "StoreTestSupport.h"

#include <string>

#include "engine/ActionManager.h"
#include "engine/Array.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UILabelAtlas.h"
#include "engine/UILayer.h"
#include "game/advance/StoreRules.h"
#include "scene/NUIStoreLayer.h"
#include "scene/advance/SlideScroolView.h"
#include "scene/UIChoosePlayerUpdate.h"

namespace {

// Adds to the store set-up what a real store layer needs: the built pictures, the interface caches
// and a clock that moves only when a test advances it. Tests call the layer's callbacks and update
// directly, then read the widgets; no frame loop runs.
class StoreScreenTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first: it resets FileUtils, so a search path added earlier would
        // not last, and it creates the GameWorld used below.
        StoreTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(BUILD_RESOURCES_DIR);
        // The cast makes the product 64 bits wide; 1767000000 * 1000000 does not fit in 32.
        engine::Clock::useManualTime(int64_t(1767000000) * 1000000);
        GameWorld* world = GameWorld::shared();
        world->releaseAndRetainCCSpriteFrameCache_Game2UI();
        world->addUILayerCache2UI();
        // Past the store's tutorial, so no hint covers the screen.
        for (int step : {101, 102, 103, 104, 105, 106, 107, 108, 109, 113}) world->m_vCompletedTeaching.push_back(step);
    }
    void TearDown() override
    {
        // The manual clock is shared by the whole program, so it is put back before the next test.
        engine::Clock::useSystemTime();
        StoreTest::TearDown();
    }

    // Returns the store with a reference of its own, so it outlives a drain of the pool. Each
    // caller has to release it.
    static NUIStoreLayer* newStore()
    {
        NUIStoreLayer* store = NUIStoreLayer::create();
        store->retain();
        return store;
    }
    // Reads either kind of label. A dynamic_cast of null gives null, so a widget that was not
    // found also ends as "(no label)" and fails the comparison instead of crashing.
    static std::string text(engine::UIWidget* widget)
    {
        if (auto* digits = dynamic_cast<engine::UILabelAtlas*>(widget)) return digits->getStringValue();
        if (auto* label = dynamic_cast<engine::UILabel*>(widget)) return label->getStringValue();
        return "(no label)";
    }
    static engine::SpriteFrame* frame(const char* name)
    {
        return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    }
};

// A point takes 600 seconds to refill. After 100 seconds 500 remain, shown as 08:20; after 650 in
// all, one point has been added and 50 seconds of the next have passed, which leaves 550, or
// 09:10. At 60 points the label stands at a full 10:00.
TEST_F(StoreScreenTest, TheStrengthTimerCountsDownToTheNextPoint)
{
    MoneyData* money = MoneyData::shared();
    money->setStrengthValue(50);
    money->getStrengthValue(true);  // places the step time at the manual clock's now
    NUIStoreLayer* store = newStore();
    store->rebirth();
    engine::Clock::advance(100);
    // The labels change in update, so it has to run after the clock or the strength is changed.
    store->update(1.0f / 60);
    EXPECT_EQ(text(store->getWidget("LabelAtlas_loveNum")), "50");
    EXPECT_EQ(text(store->getWidget("label_headtime")), "08:20");
    engine::Clock::advance(550);  // one point refilled, 50 s into the next
    store->update(1.0f / 60);
    EXPECT_EQ(text(store->getWidget("LabelAtlas_loveNum")), "51");
    EXPECT_EQ(text(store->getWidget("label_headtime")), "09:10");
    money->setStrengthValue(60);
    store->update(1.0f / 60);
    EXPECT_EQ(text(store->getWidget("label_headtime")), "10:00");
    store->release();
}

TEST_F(StoreScreenTest, ValuesAreDrawnWithAColonForTheDecimalPoint)
{
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
    NUIStoreLayer* store = newStore();
    // Selecting the gun fills the value labels, which is why it comes before they are read.
    store->onGunInfoSelectCallBack(GUN_JIQIANG_1);
    EXPECT_EQ(text(store->getWidget("LabelAtlas_1272")), "14");      // damage 14.0
    EXPECT_EQ(text(store->getWidget("LabelAtlas_1272_0")), "0:11");  // fire interval 0.11
    EXPECT_EQ(text(store->getWidget("LabelAtlas_1272_1")), "30");
    EXPECT_EQ(text(store->getWidget("LabelAtlas_1272_2")), "2");
    store->release();
}

TEST_F(StoreScreenTest, NewGunsGlowUntilOpenedAlsoAfterARestartAndTheGatlingJoinsTheListOnceUnlocked)
{
    PlayerData::shared()->doUnClockAGun(GUN_SANDAN_1);
    NUIStoreLayer* store = newStore();
    // Captures the store variable by reference, so after the restart the same lambda looks into
    // the second store.
    auto part = [&store](GunType gun, int tag) { return store->gunListItem(gun)->getChildByTag(tag); };
    ASSERT_EQ(store->getGunList()->getm_pAllNodes()->count(), 17u);  // the gatling waits for its unlock
    EXPECT_EQ(store->gunListItem(GUN_JIATELING), nullptr);
    EXPECT_TRUE(part(GUN_SANDAN_1, NUIStoreLayer::kItemGlowTag)->isVisible());
    EXPECT_FALSE(part(GUN_SANDAN_1, NUIStoreLayer::kItemLockTag)->isVisible());
    EXPECT_TRUE(part(GUN_JUJI_1, NUIStoreLayer::kItemLockTag)->isVisible());
    // Opening the gun's details is what marks it as seen and puts the glow out.
    store->onGunInfoSelectCallBack(GUN_SANDAN_1);
    EXPECT_FALSE(part(GUN_SANDAN_1, NUIStoreLayer::kItemGlowTag)->isVisible());
    store->release();

    // The restart throws away the GameWorld that SetUp prepared, so its two cache calls are
    // repeated on the new one before another store is built.
    restart();
    GameWorld::shared()->releaseAndRetainCCSpriteFrameCache_Game2UI();
    GameWorld::shared()->addUILayerCache2UI();
    store = newStore();
    EXPECT_FALSE(part(GUN_SANDAN_1, NUIStoreLayer::kItemGlowTag)->isVisible());
    PlayerData::shared()->doUnClockAGun(GUN_JIATELING);
    // The list was built without the gatling, so the open store has to be refreshed after the
    // unlock.
    store->updateCurGunInfoShow();
    engine::Array* items = store->getGunList()->getm_pAllNodes();
    ASSERT_EQ(items->count(), 18u);
    // Index 17 is the last of 18: the gatling goes to the end, and an item's tag is its gun type.
    EXPECT_EQ(static_cast<engine::Node*>(items->objectAtIndex(17))->getTag(), GUN_JIATELING);
    store->release();
}

TEST_F(StoreScreenTest, UpgradeButtonsAreGreyForAGunNotOwnedAndMaxedAtTheLastGrade)
{
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
    NUIStoreLayer* store = newStore();
    store->onGunInfoSelectCallBack(GUN_JIQIANG_1);
    engine::UIButton* damage = store->getButton("btn_updateGunAttrib_0");
    // The gun is unlocked but not yet bought, so its upgrades are disabled and tinted grey.
    EXPECT_FALSE(damage->isEnabled());
    EXPECT_EQ(damage->getColor(), (engine::Color3B{166, 166, 166}));

    PlayerData::shared()->doBuyAGun(GUN_JIQIANG_1);
    // Writes the last grade straight into the table instead of paying for six upgrades; the screen
    // learns of it from the refresh that follows.
    GameWorld::shared()->m_aGunGrade[GUN_JIQIANG_1][GUN_ATTR_HURT] = 6;
    store->updateCurGunInfoShow();
    EXPECT_FALSE(damage->isEnabled());
    EXPECT_EQ(damage->getShownFrame(), frame("xan_manji.png"));
    EXPECT_FALSE(store->getWidget("upslideT_1")->isVisible());
    EXPECT_FALSE(store->getWidget("label_zuanshi_0_0")->isVisible());  // no next grade to pay for
    // Six grades: pips 0-5 shown and filled, pip 6 hidden.
    EXPECT_TRUE(store->getWidget("hurt_5")->isVisible());
    EXPECT_FALSE(store->getWidget("hurt_6")->isVisible());
    engine::UIButton* capacity = store->getButton("btn_updateGunAttrib_2");
    // Each attribute has its own grade, so the capacity row stays open while the damage row is
    // maxed.
    EXPECT_TRUE(capacity->isEnabled());
    EXPECT_EQ(capacity->getShownFrame(), frame("nan_shengji02.png"));

    // A press that still arrives on the maxed row takes nothing.
    setWallet(0, 50);
    // Calls the handler directly, past the disabled button, with enough diamonds to pay: the
    // refusal must come from the rules and not from the widget.
    store->onUpdatePressed(0);
    EXPECT_EQ(diamonds(), 50);
    EXPECT_EQ(GameWorld::shared()->getGradeOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_HURT), 6);
    store->release();
}

TEST_F(StoreScreenTest, ALockedSkillShowsOnlyItsLockAndCannotBeRaised)
{
    NUIStoreLayer* store = newStore();
    store->onSkillUpdatePressedCallBack();
    engine::UILayer* view = store->getSkillView();
    ASSERT_NE(view, nullptr);
    // Skill 1 is locked in a new game, because the skill it waits for has not reached grade 5.
    store->onSkillPressed(1);
    EXPECT_TRUE(view->getWidgetByName("unclok")->isVisible());
    EXPECT_FALSE(view->getWidgetByName("shengji")->isVisible());
    EXPECT_FALSE(view->getWidgetByName("full")->isVisible());
    EXPECT_FALSE(view->getWidgetByName("Button_122")->isEnabled());
    EXPECT_EQ(view->getWidgetByName("btn_skill_1")->getColor(), (engine::Color3B{120, 120, 120}));

    // Skill 0 is open from the start. Choosing it in the same view has to undo everything the
    // locked skill showed, and it fills in the price of 600 coins.
    store->onSkillPressed(0);
    EXPECT_FALSE(view->getWidgetByName("unclok")->isVisible());
    EXPECT_TRUE(view->getWidgetByName("shengji")->isVisible());
    EXPECT_TRUE(view->getWidgetByName("Button_122")->isEnabled());
    EXPECT_EQ(text(view->getWidgetByName("LabelAtlas_123")), "600");
    store->onExitSkillUpdateLayer();
    EXPECT_EQ(view->getParent(), nullptr);  // detached, kept for the next opening
    store->release();
}

// Closed before its pop-in has ended, the kept skill view must not keep the pop-in: off the
// stage it would wait, paused, for good, holding the view and its pictures after the store
// itself is gone (one copy of the store atlas per battle).
TEST_F(StoreScreenTest, TheSkillViewClosedDuringItsPopInKeepsNoAction)
{
    NUIStoreLayer* store = newStore();
    store->onSkillUpdatePressedCallBack();
    engine::UILayer* view = store->getSkillView();
    ASSERT_NE(view, nullptr);
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(view), 1);  // the pop-in
    // Leaves at once, with no frame run, so the pop-in is certain to be still under way.
    store->onExitSkillUpdateLayer();
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(view), 0);
    store->onSkillUpdatePressedCallBack();  // it opens again as ever
    // The kept view is attached again rather than rebuilt, so the pointer taken at the first
    // opening is still the right one.
    EXPECT_EQ(view->getParent(), store);
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(view), 1);
    store->onExitSkillUpdateLayer();
    store->release();
}

TEST_F(StoreScreenTest, ThePlayerDialogShowsBothPriceIconsAndTheDiamondPriceAndIsMaxedAtTheTop)
{
    PlayerData::shared()->setPlayerLevel(4);  // 1500 coins and 2 diamonds
    UIChoosePlayerUpdate* dialog = UIChoosePlayerUpdate::create();
    dialog->retain();
    EXPECT_TRUE(dialog->getWidget("img_coins")->isVisible());
    EXPECT_TRUE(dialog->getWidget("img_zuan")->isVisible());
    EXPECT_EQ(text(dialog->getWidget("label_nextvalue")), "2");
    EXPECT_TRUE(dialog->getButton("btn_update")->isEnabled());

    // Levels count from 0, so this is the top one. The dialog reads the level in updateLayer and
    // would go on showing the old price without that call.
    PlayerData::shared()->setPlayerLevel(StoreRules::playerLevelCount() - 1);
    dialog->updateLayer();
    engine::UIButton* update = dialog->getButton("btn_update");
    EXPECT_FALSE(update->isEnabled());
    EXPECT_EQ(update->getShownFrame(), frame("an_yimanji.png"));
    EXPECT_FALSE(dialog->getWidget("img_coins")->isVisible());
    EXPECT_FALSE(dialog->getWidget("label_nextvalue")->isVisible());
    // Money for many levels, so the press below leaves the coins alone because of the top level
    // and not for want of funds.
    setWallet(1000000, 1000);
    dialog->onUpdatePressed();
    EXPECT_EQ(coins(), 1000000);
    dialog->release();
}

// One store serves both visits, so the second row proves that rebirth and update replace what the
// first visit showed, not just that a new store starts out right.
TEST_F(StoreScreenTest, EachVisitShowsTheModesStartPictureAndTheBadgeOfAReadyAchievement)
{
    NUIStoreLayer* store = newStore();
    struct Case {
        int mode;
        bool achievementReady;
        const char* startPicture;
    };
    for (const Case& c : {Case{0, false, "an_kaizhan.png"}, Case{1, true, "an_kaizhannoh.png"}}) {
        GameWorld::shared()->setGamingMode(c.mode);
        // In this table 1 stands for an achievement that is ready, which lights the badge; 0
        // leaves it hidden.
        PlayerData::shared()->m_aAchievement[2][3] = c.achievementReady ? 1 : 0;
        store->rebirth();
        store->update(1.0f / 60);
        EXPECT_EQ(store->getButton("btn_fire")->getShownFrame(), frame(c.startPicture)) << c.mode;
        EXPECT_EQ(store->getWidget("Image_chengjiugan")->isVisible(), c.achievementReady) << c.mode;
    }
    store->release();
}

} // namespace
