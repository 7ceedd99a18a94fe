// The results of a battle: revives of the failed dialog and what they cost, the endless
// result's pay, and the win dialog's reward (coins every win, the diamond once per level),
// its new gun and its grade.
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "data/GameRecord.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/UIWidget.h"
#include "engine/UILabelAtlas.h"
#include "scene/GameFailLayer.h"
#include "scene/GeneralDialog.h"
#include "scene/UIInfiniteFailedLayer.h"
#include "scene/advance/NumberLabel.h"

namespace {

using dialogtest::DialogTest;

// Opens result dialogs directly on the fixture's stage, without playing a battle, and reads their
// labels by widget name.
class ResultDialogs : public DialogTest {
protected:
    GameFailLayer* openFailed()
    {
        GameFailLayer* dialog = GameFailLayer::create();
        scene_->addChild(dialog, 100);
        frame();
        return dialog;
    }
    static std::string labelText(XUITouchDisLayer* dialog, const char* name)
    {
        auto* label = dynamic_cast<engine::UILabelAtlas*>(dialog->getWidget(name));
        return label ? label->getStringValue() : "<none>";
    }
    // The current level has to be set before initGameWinDialog, because the reward belongs to that
    // level. Payment is complete when this returns: the tests compare balances without running a
    // frame.
    GeneralDialog* win(int d, int b, int s, int hurts)
    {
        GameWorld* world = GameWorld::shared();
        world->m_nCurDifficulty = d, world->m_nCurBigLevel = b, world->m_nCurSmallLevel = s;
        GeneralDialog* dialog = GeneralDialog::create();
        dialog->initGameWinDialog(nullptr, nullptr, nullptr, hurts);
        scene_->addChild(dialog, 99);
        return dialog;
    }
};

TEST_F(ResultDialogs, RevivesAreFreeTwiceAThirdCostsTwoDiamondsAndWithoutThemNothingHappens)
{
    MoneyData* money = MoneyData::shared();
    // The call adds an amount, so the difference brings the balance to exactly 3 whatever it was.
    money->alertZuanNum(3 - money->getZuanNum());
    ASSERT_EQ(GameWorld::shared()->m_nRebirthNum, 2);
    struct Death { bool revived; int revivesLeft; int diamonds; bool kitShown; };
    // Starting from 2 free revives and 3 diamonds: the first two deaths use up the free ones, the
    // third pays 2 and leaves 1, and the fourth cannot pay 2 out of 1, so the stage stays failed
    // and nothing is taken.
    const std::vector<Death> deaths = {{true, 1, 3, true}, {true, 0, 3, false}, {true, 0, 1, false}, {false, 0, 1, false}};
    for (size_t i = 0; i < deaths.size(); ++i) {
        SCOPED_TRACE("death " + std::to_string(i + 1));
        // A successful revive left the stage running, so each death has to set the failed state
        // again.
        stage_->setm_nGameState(GAME_STATE_FAILED);
        GameFailLayer* dialog = openFailed();
        dialog->retain();
        tap(400, 168);  // "rebitth"
        seconds(0.2f);
        EXPECT_EQ(stage_->getm_nGameState(), deaths[i].revived ? GAME_STATE_RUNNING : GAME_STATE_FAILED);
        EXPECT_EQ(GameWorld::shared()->m_nRebirthNum, deaths[i].revivesLeft);
        EXPECT_EQ(money->getZuanNum(), deaths[i].diamonds);
        // A revive closes the dialog; without one it stays, showing the price.
        EXPECT_EQ(dialog->getParent() == nullptr, deaths[i].revived);
        if (!deaths[i].revived) {
            EXPECT_EQ(labelText(dialog, "LabelAtlas_1807"), "1");
            EXPECT_EQ(labelText(dialog, "AtlasLabel_numofyao"), "0");
            EXPECT_TRUE(dialog->getWidget("ImageView_608")->isVisible());
            EXPECT_FALSE(dialog->getWidget("Image_fuhuoyao")->isVisible());
            // A refused revive leaves the dialog open; it is taken away by hand before the
            // release.
            dialog->removeFromParentAndCleanup(true);
        }
        dialog->release();
    }
}

TEST_F(ResultDialogs, TwoTapsOnReviveInTheFadeReviveOnce)
{
    GameFailLayer* dialog = openFailed();
    // The handler is called directly, with no frame in between, so the second press meets a dialog
    // that is still closing. It must be refused: the count drops from 2 to 1, not to 0.
    EXPECT_TRUE(dialog->onRevivePressed());
    EXPECT_FALSE(dialog->onRevivePressed());
    EXPECT_EQ(GameWorld::shared()->m_nRebirthNum, 1);
}

TEST_F(ResultDialogs, TheEndlessResultPaysForTheWavesOnceAndShowsThem)
{
    struct Case { int waves; int coins; int diamonds; };
    // Coins are 100 a wave, so 12 waves pay 1200. Twelve waves also bring 2 diamonds, while 4
    // bring none, and 0 waves must pay nothing at all.
    for (const Case& c : {Case{12, 1200, 2}, Case{4, 400, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.waves);
        PlayerData::shared()->setInfiniteWave(c.waves);
        MoneyData* money = MoneyData::shared();
        // Balances carry over from case to case, so the pay is measured as a difference.
        const int coins = money->getCoinsNum(), diamonds = money->getZuanNum();
        UIInfiniteFailedLayer* dialog = UIInfiniteFailedLayer::create();
        scene_->addChild(dialog, 100);
        seconds(1);
        EXPECT_EQ(money->getCoinsNum() - coins, c.coins);
        EXPECT_EQ(money->getZuanNum() - diamonds, c.diamonds);
        EXPECT_EQ(labelText(dialog, "LabelAtlas_coins"), std::to_string(c.coins));
        EXPECT_EQ(labelText(dialog, "LabelAtlas_zuan"), std::to_string(c.diamonds));
        EXPECT_EQ(labelText(dialog, "LabelAtlas_boshu"), std::to_string(c.waves));
        // Saved at once: a fresh read of the records has the pay.
        MoneyData::purgeShared();
        // The record was dropped from memory and is read back from the save, so pay that had not
        // been written would be missing from the difference.
        GameRecord::readRMS();
        EXPECT_EQ(MoneyData::shared()->getCoinsNum() - coins, c.coins);
        dialog->removeFromParentAndCleanup(true);
    }
}

TEST_F(ResultDialogs, TheWinPaysCoinsEveryTimeAndTheDiamondOnlyOnTheLevelsFirstWin)
{
    MoneyData* money = MoneyData::shared();
    const int coins = money->getCoinsNum(), diamonds = money->getZuanNum();
    GeneralDialog* first = win(0, 2, 3, 4);
    // Big levels count from 0 here: level 2 pays 700, on a scale running from 500 for level 0 to
    // 1000 for level 5.
    EXPECT_EQ(money->getCoinsNum() - coins, 700);
    EXPECT_EQ(money->getZuanNum() - diamonds, 1);
    seconds(2.5f);  // the coin counter counts up to the reward in two seconds
    EXPECT_EQ(first->getCoinCounter()->getString(), "700");
    EXPECT_EQ(first->getDiamondCounter()->getString(), "1");
    first->removeFromParentAndCleanup(true);

    GeneralDialog* second = win(0, 2, 3, 4);
    // Measured from the same start as the first win, so 1400 is two payments of 700, while the
    // diamond difference stays at 1.
    EXPECT_EQ(money->getCoinsNum() - coins, 1400);
    EXPECT_EQ(money->getZuanNum() - diamonds, 1);
    EXPECT_EQ(second->getPaidDiamonds(), 0);
    // The flag is saved: another level's first win still pays its diamond.
    GameWorld::purgeShared();
    GameRecord::readRMS();
    EXPECT_TRUE(GameWorld::shared()->isLittleLevelHasGiveJiangli(0, 2, 3));
    EXPECT_EQ(win(0, 2, 4, 0)->getPaidDiamonds(), 1);

    // The values just outside 0 to 5 give no coins instead of reading past the rewards.
    for (int b : {-1, 6}) EXPECT_EQ(GeneralDialog::coinRewardForBigLevel(b), 0);
    EXPECT_EQ(GeneralDialog::coinRewardForBigLevel(0), 500);
    EXPECT_EQ(GeneralDialog::coinRewardForBigLevel(5), 1000);
}

TEST_F(ResultDialogs, TheFirstWinOfAGunsLevelUnlocksItAndMovesTheRewardRowsUp)
{
    // Both conditions must hold for the rest to mean anything: this level grants the gun, and the
    // gun is still locked.
    ASSERT_EQ(GameWorld::shared()->getUnClockGunFromLevel(0, 0, 4), GUN_SANDAN_1);
    ASSERT_FALSE(PlayerData::shared()->isGunHasUnClock(GUN_SANDAN_1));
    GeneralDialog* first = win(0, 0, 4, 0);
    EXPECT_TRUE(PlayerData::shared()->isGunHasUnClock(GUN_SANDAN_1));
    EXPECT_TRUE(hasFrame(first->getGunNameSprite(), "zi_sandan01.png"));
    // With a gun to show, the coin row sits at y 272; the repeat win below has no gun and puts it
    // at 257, 15 lower.
    EXPECT_EQ(first->getCoinCounter()->getPosition(), engine::Vec2(355, 272));
    EXPECT_EQ(first->getDiamondCounter()->getPosition(), engine::Vec2(355, 229));
    // Saved with the win, not only with some later save.
    PlayerData::purgeShared();
    GameRecord::readRMS();
    EXPECT_TRUE(PlayerData::shared()->isGunHasUnClock(GUN_SANDAN_1));

    GeneralDialog* again = win(0, 0, 4, 0);
    EXPECT_EQ(again->getGunNameSprite(), nullptr);
    EXPECT_EQ(again->getCoinCounter()->getPosition(), engine::Vec2(355, 257));
}

TEST_F(ResultDialogs, TheGradeFollowsTheHurtCountAndAnSGradeIsCounted)
{
    struct Case { int hurts; const char* grade; };
    // Bounds are tested on both sides where grades change: 1 is still S and 2 already A, 3 is A
    // and 4 B, 7 is C and 8 D. From 10 on, even 25 stays E.
    const Case cases[] = {{0, "pingjia_S.png"}, {1, "pingjia_S.png"}, {2, "pingjia_A.png"}, {3, "pingjia_A.png"},
                          {4, "pingjia_B.png"}, {7, "pingjia_C.png"}, {8, "pingjia_D.png"}, {10, "pingjia_E.png"},
                          {25, "pingjia_E.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hurts);
        const int sGrades = PlayerData::shared()->getm_nGetSNum();
        GeneralDialog* dialog = win(0, 1, 1, c.hurts);
        EXPECT_TRUE(hasFrame(dialog->getGradeSprite(), c.grade));
        // The cases win the same level over and over, so the S count must rise on repeat wins too,
        // not just on the first.
        EXPECT_EQ(PlayerData::shared()->getm_nGetSNum() - sGrades, c.hurts <= 1 ? 1 : 0);
        // The stamp lands from seven times its size.
        EXPECT_FLOAT_EQ(dialog->getGradeSprite()->getScale(), 7.0f);
        seconds(0.5f);
        EXPECT_FLOAT_EQ(dialog->getGradeSprite()->getScale(), 1.0f);
        dialog->removeFromParentAndCleanup(true);
    }
}

} // namespace
