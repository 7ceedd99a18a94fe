// The level screens on the game's own files: the difficulty cards and their hint, the
// scene carousel of the big-level screen, the small-level grid after won levels, the
// strength a story battle costs and its notice, the store skip and the endless goods.
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "extension/advance/SpriteButton.h"
#include "scene/BattleStart.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/SmallLevelGrid.h"
#include "scene/StrengthNotice.h"
#include "scene/UIBeforeGameStore.h"
#include "scene/UIDifficultyChooseLayer.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/advance/Turntable.h"

namespace {

using menutest::MenuScreenTest;

engine::SpriteFrame* frameNamed(const char* name)
{
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

class LevelScreens : public MenuScreenTest {
protected:
    // A screen added over the floor of the test scene, with its first frame run.
    template <typename T>
    T* show(T* screen)
    {
        scene_->addChild(screen);
        frame();
        return screen;
    }
    NUIBigLevelLayer* smallLevelView(int big)
    {
        world_->m_nCurBigLevel = big;
        NUIBigLevelLayer* levels = show(NUIBigLevelLayer::create());
        levels->replaceToLittle(false);
        return levels;
    }
    int strength() const { return MoneyData::shared()->getStrengthValue(false); }
    // So that no hint of the store's tutorial covers its start button.
    void passTheStoreTutorial()
    {
        for (int step : {101, 102, 103, 104, 105, 106, 107, 108, 109, 113}) world_->m_vCompletedTeaching.push_back(step);
    }
};

TEST_F(LevelScreens, TheGridOpensTheNextLevelAfterEachWinAndShowsItsGrade)
{
    struct Case {
        std::vector<int> hitsOfWins;  // small levels 0, 1, ... won with these hits
        int open;                     // open levels 0 .. open-1
        std::vector<const char*> grades;
    };
    const Case cases[] = {
        {{}, 1, {}},
        {{3}, 2, {"pingjia_A.png"}},
        {{0, 5, 12}, 4, {"pingjia_S.png", "pingjia_B.png", "pingjia_E.png"}},
        {{1, 1, 1, 1, 1, 1, 1, 9}, 8, {"pingjia_S.png", "pingjia_S.png", "pingjia_S.png", "pingjia_S.png",
                                       "pingjia_S.png", "pingjia_S.png", "pingjia_S.png", "pingjia_D.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        testsupport::purgeGameSingletons();
        world_ = GameWorld::shared();
        for (size_t s = 0; s < c.hitsOfWins.size(); ++s) {
            world_->m_nCurSmallLevel = static_cast<int>(s);
            world_->openLevelsAfterWin(c.hitsOfWins[s]);
        }
        NUIBigLevelLayer* levels = smallLevelView(0);
        engine::Node* grid = levels->getGrid();
        ASSERT_NE(grid, nullptr);
        const int selected = c.open - 1;  // the highest open level
        EXPECT_EQ(world_->m_nCurSmallLevel, selected);
        for (int s = 0; s < SmallLevelGrid::kSmallLevels; ++s) {
            SCOPED_TRACE(s);
            SpriteButton* button = SmallLevelGrid::buttonOf(grid, s);
            ASSERT_NE(button, nullptr);
            const bool open = s < c.open;
            EXPECT_EQ(button->getNormalFrame(), frameNamed(open ? "an_guanqia04.png" : "an_guanqia02.png"));
            auto* grade = dynamic_cast<engine::Sprite*>(button->getChildByTag(SmallLevelGrid::kGradeTag));
            if (s < static_cast<int>(c.grades.size())) {
                ASSERT_NE(grade, nullptr);
                EXPECT_TRUE(grade->isFrameDisplayed(frameNamed(c.grades[s])));
            } else {
                EXPECT_EQ(grade, nullptr);
            }
            engine::Node* shine = button->getChildByTag(SmallLevelGrid::kShineTag);
            EXPECT_EQ(shine != nullptr, open);
            if (shine) {
                EXPECT_EQ(shine->isVisible(), s == selected);
            }
        }
        levels->removeFromParent();
    }
}

TEST_F(LevelScreens, WinningTheLastLevelOfAScenesUnlocksTheNextSceneOnTheCarousel)
{
    world_->m_nCurSmallLevel = 7;
    world_->openLevelsAfterWin(2);
    NUIBigLevelLayer* levels = show(NUIBigLevelLayer::create());
    Turntable* carousel = levels->getCarousel();
    ASSERT_NE(carousel, nullptr);
    // Open scenes carry no lock; the others one each.
    const int locks[] = {0, 0, 1, 1, 1, 1};
    for (int big = 0; big < 6; ++big)
        EXPECT_EQ(static_cast<int>(carousel->getItem(big)->getChildren().size()), locks[big]) << big;
}

TEST_F(LevelScreens, TheCarouselOpensOnTheFirstSceneAndContinueOpensTheSceneChosenBefore)
{
    world_->unClockBigLevel(0, 3);
    world_->m_nCurBigLevel = 3;
    NUIBigLevelLayer* levels = show(NUIBigLevelLayer::create());
    EXPECT_EQ(levels->getCarousel()->getCurShowItem(), 0);
    EXPECT_EQ(world_->m_nCurBigLevel, 3);
    levels->onContinuePressed();
    frame(40);
    EXPECT_EQ(levels->getCarousel(), nullptr);
    ASSERT_NE(levels->getGrid(), nullptr);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_LITTLE_LEVEL);
    EXPECT_EQ(world_->m_nCurBigLevel, 3);
    // Back returns to the carousel.
    levels->onReturnPressed();
    frame(40);
    EXPECT_EQ(levels->getGrid(), nullptr);
    EXPECT_NE(levels->getCarousel(), nullptr);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_BIG_LEVEL);
}

// Back from the store the grid shows at once while the menu position still names the scenes
// (as the store leaves it): the grid's own buttons follow the view on show.
TEST_F(LevelScreens, TheGridsButtonsWorkWhenTheStoreLedBackToIt)
{
    enum class Press { Back, Continue };
    for (Press press : {Press::Back, Press::Continue}) {
        SCOPED_TRACE(press == Press::Back ? "back" : "continue");
        world_->m_nCurSceneID = SCENE_BIG_LEVEL;
        NUIBigLevelLayer* levels = show(NUIBigLevelLayer::create());
        levels->replaceToLittle(false);
        world_->m_nCurSceneID = SCENE_BIG_LEVEL;  // the store's back sets it after the switch
        ASSERT_NE(levels->getGrid(), nullptr);
        if (press == Press::Back) {
            levels->onReturnPressed();
            frame(40);
            EXPECT_EQ(levels->getGrid(), nullptr);
            EXPECT_NE(levels->getCarousel(), nullptr);
        } else {
            PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);  // so the store is not skipped
            levels->onContinuePressed();
            EXPECT_EQ(world_->m_nCurSceneID, SCENE_STORE);
            frame(40);
        }
        levels->removeFromParent();
    }
}

TEST_F(LevelScreens, ALockedSceneOrLevelOpensNothing)
{
    world_->m_nCurBigLevel = 2;  // locked
    NUIBigLevelLayer* levels = show(NUIBigLevelLayer::create());
    levels->onClickCallBack(2);
    levels->onContinuePressed();
    frame(40);
    EXPECT_EQ(levels->getGrid(), nullptr);
    levels->removeFromParent();

    NUIBigLevelLayer* grid = smallLevelView(0);
    const int before = strength();
    grid->onSmallLevelItemPressed(SmallLevelGrid::buttonOf(grid->getGrid(), 3));
    frame();
    EXPECT_EQ(strength(), before);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_LITTLE_LEVEL);
    EXPECT_EQ(world_->m_nCurSmallLevel, 0);
}

// While the first machine gun is locked there is nothing to buy: the store is skipped for
// 5 strength, even below 5, in story and endless mode alike.
TEST_F(LevelScreens, TheStoreIsSkippedForFiveStrengthWhileTheMachineGunIsLocked)
{
    const int modes[] = {0, 1};
    const int strengths[] = {60, 3};
    for (int mode : modes)
        for (int start : strengths) {
            SCOPED_TRACE(mode * 100 + start);
            world_->setGamingMode(mode);
            MoneyData::shared()->setStrengthValue(start);
            world_->m_nCurSceneID = SCENE_LITTLE_LEVEL;
            world_->replaceToUIStore();
            EXPECT_EQ(world_->m_nCurSceneID, SCENE_LOADING);
            EXPECT_EQ(strength(), std::max(0, start - 5));
        }
}

TEST_F(LevelScreens, AStoryBattleCostsFiveStrengthAndTheStrengthIconFliesFirst)
{
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
    passTheStoreTutorial();
    world_->setGamingMode(0);
    NUIBigLevelLayer* levels = smallLevelView(0);
    levels->onSmallLevelItemPressed(SmallLevelGrid::buttonOf(levels->getGrid(), 0));
    frame(30);  // the fade into the store
    ASSERT_EQ(world_->m_nCurSceneID, SCENE_STORE);
    tap(690, 102);  // the store's start button
    EXPECT_EQ(strength(), 55);
    // A second press while the icon flies starts nothing more.
    tap(690, 102);
    frame(20);
    EXPECT_EQ(strength(), 55);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_STORE);
    frame(20);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_LOADING);
}

// After a battle (again, next level) the battle chosen there is the one that loads through
// the store, not the highest open level the grid selects.
TEST_F(LevelScreens, AfterABattleTheChosenLevelLoadsThroughTheStore)
{
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
    passTheStoreTutorial();
    world_->setGamingMode(0);
    for (int s = 0; s < 3; ++s) {
        world_->m_nCurSmallLevel = s;
        world_->openLevelsAfterWin(1);
    }
    world_->m_nCurSmallLevel = 1;
    world_->replaceToUIStore();
    frame(30);
    ASSERT_NE(screenOnShow<NUIStoreLayer>(), nullptr);
    tap(690, 102);
    frame(40);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_LOADING);
    EXPECT_EQ(world_->m_nCurSmallLevel, 1);
    EXPECT_EQ(strength(), 55);
}

TEST_F(LevelScreens, TooLittleStrengthShowsTheNoticeUntilTheRefillBringsItBack)
{
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
    world_->setGamingMode(0);
    MoneyData* money = MoneyData::shared();
    money->setStrengthValue(3);
    money->getStrengthValue(true);  // the refill clock starts now
    NUIBigLevelLayer* levels = smallLevelView(0);
    BattleStart::fromStore(levels, nullptr);
    frame(30);
    auto notices = [levels] {
        int n = 0;
        for (engine::Node* child : levels->getChildren()) n += dynamic_cast<StrengthNotice*>(child) != nullptr;
        return n;
    };
    ASSERT_EQ(notices(), 1);
    EXPECT_EQ(strength(), 3);
    // The notice takes every touch: the screen's back button below does nothing.
    tap(97, 45);
    tap(400, 300);
    frame(40);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_LITTLE_LEVEL);
    EXPECT_NE(levels->getGrid(), nullptr);
    EXPECT_EQ(floor_->began, 0);
    tap(533, 158);  // close
    EXPECT_EQ(notices(), 0);

    // Two refill steps of 10 minutes later there is enough for a battle.
    engine::Clock::advance(2 * 600.0);
    EXPECT_EQ(money->getStrengthValue(true), 5);
    BattleStart::fromStore(levels, nullptr);
    EXPECT_EQ(notices(), 0);
    EXPECT_EQ(strength(), 0);
    frame(40);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_LOADING);
}

TEST_F(LevelScreens, EndlessGoodsAreBoughtRefundedAndClearedOnEachOpening)
{
    world_->setGamingMode(1);
    PlayerData* player = PlayerData::shared();
    MoneyData* money = MoneyData::shared();
    player->setGoodsBuy(2, 1);
    money->setCoinsValue(999);
    UIBeforeGameStore* goods = show(UIBeforeGameStore::create(nullptr));
    frame(30);  // the pop-in has ended
    EXPECT_FALSE(player->isGoodsBuy(2));
    auto bought = [goods](int i) { return goods->getWidget(("ImageView_hasbuy" + std::to_string(i)).c_str())->isVisible(); };

    tap(163, 246);  // good 0: 1000 coins
    EXPECT_FALSE(player->isGoodsBuy(0));
    EXPECT_EQ(money->getCoinsNum(), 999);
    tap(321, 246);  // good 1: 500
    EXPECT_TRUE(player->isGoodsBuy(1));
    EXPECT_TRUE(bought(1));
    EXPECT_EQ(money->getCoinsNum(), 499);
    tap(321, 246);  // refunded
    EXPECT_FALSE(player->isGoodsBuy(1));
    EXPECT_FALSE(bought(1));
    EXPECT_EQ(money->getCoinsNum(), 999);

    // Touches outside its buttons reach nothing below; closing costs and gives no strength.
    tap(30, 460);
    EXPECT_EQ(floor_->began, 0);
    const int before = strength();
    tap(716, 412);
    for (engine::Node* child : scene_->getChildren()) EXPECT_EQ(dynamic_cast<UIBeforeGameStore*>(child), nullptr);
    EXPECT_EQ(strength(), before);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_MAIN_MENU);
}

TEST_F(LevelScreens, EndlessGoodsFightStartsTheBattle)
{
    world_->setGamingMode(1);
    show(UIBeforeGameStore::create(nullptr));
    frame(30);
    tap(400, 92);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_LOADING);
}

TEST_F(LevelScreens, LockedDifficultiesAreGreyAndHintWhichToFinishFirst)
{
    UIDifficultyChooseLayer* screen = show(UIDifficultyChooseLayer::create());
    EXPECT_EQ(screen->getDifficultyButton(0)->getColor().r, 0);  // never tinted
    EXPECT_EQ(screen->getDifficultyButton(1)->getColor().r, 166);
    auto hintPiece = [screen](int i) {
        engine::Node* hint = screen->getChildByTag(UIDifficultyChooseLayer::kHintTag);
        return hint ? dynamic_cast<engine::Sprite*>(hint->getChildren()[i]) : nullptr;
    };
    tap(410, 231);  // normal, locked
    ASSERT_NE(hintPiece(1), nullptr);
    EXPECT_TRUE(hintPiece(1)->isFrameDisplayed(frameNamed("zi_wancheng02.png")));
    frame(60);
    tap(650, 231);  // hard replaces the hint
    int hints = 0;
    for (engine::Node* child : screen->getChildren()) hints += child->getTag() == UIDifficultyChooseLayer::kHintTag;
    EXPECT_EQ(hints, 1);
    EXPECT_TRUE(hintPiece(1)->isFrameDisplayed(frameNamed("zi_wancheng03.png")));
    frame(155);  // 1.5 s shown, 1 s fading
    EXPECT_EQ(screen->getChildByTag(UIDifficultyChooseLayer::kHintTag), nullptr);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_MAIN_MENU);
}

TEST_F(LevelScreens, AnOpenDifficultyIsChosenAndContinueKeepsTheLastChoice)
{
    world_->unClockDifficultLevel(1);
    world_->m_nCurDifficulty = 1;
    UIDifficultyChooseLayer* screen = show(UIDifficultyChooseLayer::create());
    screen->onContinuePressed(nullptr);
    EXPECT_EQ(world_->m_nCurSceneID, SCENE_BIG_LEVEL);
    EXPECT_EQ(world_->m_nCurDifficulty, 1);
    tap(166, 231);
    EXPECT_EQ(world_->m_nCurDifficulty, 0);
}

TEST_F(LevelScreens, TheMainMenuStartSendsOnlyANewPlayerStraightIntoTheFirstBattle)
{
    struct Case {
        bool firstStart;
        int scene;
        int strengthAfter;
    };
    const Case cases[] = {{true, SCENE_LOADING, 55}, {false, SCENE_CHOOSE_DIFFICULTY, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstStart);
        world_->m_bFirstEnterGame = c.firstStart;
        MoneyData::shared()->setStrengthValue(60);
        restartScene();
        show(UIMainMenuLayer::create());
        tap(400, 200);
        EXPECT_EQ(world_->m_nCurSceneID, c.scene);
        EXPECT_EQ(strength(), c.strengthAfter);
        EXPECT_FALSE(world_->m_bFirstEnterGame);
        EXPECT_EQ(world_->getGamingMode(), 0);
    }
}

// Endless mode, once level 1-8 is won, goes through the store: while the machine gun is
// locked straight into the battle for 5 strength, afterwards to the store, whose start
// button opens the pre-battle goods.
TEST_F(LevelScreens, TheMainMenuEndlessButtonLeadsThroughTheStoreRules)
{
    for (int s : {2, 7}) world_->setLittleLevelHasGiveJiangli(0, 0, s);
    world_->m_bFirstEnterGame = false;
    const bool gunOpen[] = {false, true};
    for (bool open : gunOpen) {
        SCOPED_TRACE(open);
        if (open) PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
        MoneyData::shared()->setStrengthValue(60);
        restartScene();
        UIMainMenuLayer* menu = show(UIMainMenuLayer::create());
        world_->m_nCurSceneID = SCENE_MAIN_MENU;
        tap(400, 118);
        EXPECT_EQ(world_->getGamingMode(), 1);
        EXPECT_EQ(world_->m_nCurSceneID, open ? SCENE_STORE : SCENE_LOADING);
        EXPECT_EQ(strength(), open ? 60 : 55);
        int dialogs = 0;
        for (engine::Node* child : menu->getChildren()) dialogs += dynamic_cast<UIBeforeGameStore*>(child) != nullptr;
        EXPECT_EQ(dialogs, 0);
        if (!open) continue;
        // The store's start button opens the goods.
        frame(30);
        NUIStoreLayer* store = screenOnShow<NUIStoreLayer>();
        ASSERT_NE(store, nullptr);
        store->onFirePressed();
        for (engine::Node* child : store->getChildren()) dialogs += dynamic_cast<UIBeforeGameStore*>(child) != nullptr;
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(strength(), 60);
    }
}

} // namespace
