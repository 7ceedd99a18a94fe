// Anger mode in a real battle, by taps: the anger button opens the dialog (hero and enemies
// wait); a boon is paid in whole anger the moment it is chosen, an unaffordable one is
// refused, unchoosing and leaving give the anger back, confirming applies the boons and the
// battle runs again. The first use is guided (a tutorial hint on the first boon, then on
// confirm, letting only that widget through) and completes tutorial 114, saved; later
// openings show no hint.
#include <gtest/gtest.h>

#include <string>

#include "SkillBattle.h"
#include "data/GameRecord.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "game/advance/XSkillButton.h"
#include "scene/HelpShieldLayer.h"
#include "scene/HudWidgetNames.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

using namespace skillstest;

namespace {

engine::Vec2 worldCentre(engine::Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

float segmentOf(const Hero* hero) { return hero->getm_fMaxAnger() / static_cast<float>(hero->getm_nSkillPointNum()); }

void tapAngerButton(StageScene& stage) { tapAt(worldCentre(stage.getm_pHud()->getWidget(hudwidgets::kAnger))); }

void tapDialog(StageScene& stage, const char* widget)
{
    engine::UILayer* dialog = stage.getm_pHud()->angerDialog();
    ASSERT_NE(dialog, nullptr);
    engine::UIWidget* w = dialog->getWidgetByName(widget);
    ASSERT_NE(w, nullptr) << widget;
    tapAt(worldCentre(w));
}

} // namespace

TEST(AngerMode, BoonsArePaidWhenChosenRefusedWhenUnaffordableAndGivenBackOnLeaving)
{
    SkillBattle battle;
    float s = 0, start = 0;
    const int open = kBattleUp + 2, settled = open + 30;
    battle.at(kBattleUp, [&](StageScene& stage) {
        GameWorld::shared()->doCompleteTeachingType(114);  // no guide here
        Hero* hero = stage.getm_pHero();
        ASSERT_GT(hero->getm_nSkillPointNum(), 2);
        s = segmentOf(hero);
        start = 2.5f * s;  // two full segments and a half
        hero->setm_fCurAnger(start);
    });
    battle.at(open, [&](StageScene& stage) {
        tapAngerButton(stage);
        EXPECT_NE(stage.getm_pHud()->angerDialog(), nullptr) << "the anger button opens the dialog";
        EXPECT_EQ(stage.getm_nGameState(), GAME_STATE_PAUSE_HERO_ENEMY);
    });
    battle.at(settled, [&](StageScene& stage) {
        HudLayer* hud = stage.getm_pHud();
        Hero* hero = stage.getm_pHero();
        tapDialog(stage, "btn_0");  // one segment
        EXPECT_TRUE(hud->isAngerBoonChosen(0));
        EXPECT_FLOAT_EQ(hero->getm_fCurAnger(), start - static_cast<float>(static_cast<int>(s)));
        tapDialog(stage, "btn_4");  // two more: only one and a half left
        EXPECT_FALSE(hud->isAngerBoonChosen(4)) << "an unaffordable boon stays unchosen";
        tapDialog(stage, "btn_0");
        EXPECT_FALSE(hud->isAngerBoonChosen(0));
        EXPECT_FLOAT_EQ(hero->getm_fCurAnger(), start) << "unchoosing gives the anger back";
        tapDialog(stage, "btn_6");  // the gatling, two segments
        EXPECT_TRUE(hud->isAngerBoonChosen(6));
        tapDialog(stage, "Button_786_1");  // leave
        EXPECT_EQ(hud->angerDialog(), nullptr);
        EXPECT_EQ(stage.getm_nGameState(), GAME_STATE_RUNNING);
        EXPECT_FLOAT_EQ(hero->getm_fCurAnger(), start) << "leaving gives every chosen boon back";
        EXPECT_NE(stage.getm_pWeaponManager()->getm_nCurGun(), 4) << "and applies none";
    });
    battle.run(settled + 1);
}

TEST(AngerMode, ConfirmingAppliesTheBoonsAndTheGuidedFirstUseIsSaved)
{
    SkillBattle battle;
    float s = 0, start = 0;
    bool handOnFirst = false, handOnConfirm = false, firstGone = false, handsGone = false, noHandLater = true;
    const int open = kBattleUp + 2, settled = open + 30, again = settled + 64;
    battle.at(kBattleUp, [&](StageScene& stage) {
        ASSERT_FALSE(GameWorld::shared()->isThisTeachingComplete(114));
        Hero* hero = stage.getm_pHero();
        s = segmentOf(hero);
        start = hero->getm_fMaxAnger();  // every segment full
        hero->setm_fCurAnger(start);
    });
    battle.at(open, [&](StageScene& stage) {
        tapAngerButton(stage);
        handOnFirst = stage.getm_pHud()->getChildByTag(HudLayer::kAngerHintFirstTag) != nullptr;
    });
    const int reopen = settled + 1, chosen = reopen + 30;
    battle.at(settled, [&](StageScene& stage) {
        HudLayer* hud = stage.getm_pHud();
        tapDialog(stage, "btn_0");  // attack boost
        firstGone = !hud->getChildByTag(HudLayer::kAngerHintFirstTag);
        handOnConfirm = hud->getChildByTag(HudLayer::kAngerHintConfirmTag) != nullptr;
        tapDialog(stage, "Button_787_1");  // the guide lets only confirm through now
        handsGone = !hud->getChildByTag(HudLayer::kAngerHintFirstTag) && !hud->getChildByTag(HudLayer::kAngerHintConfirmTag);
        EXPECT_EQ(hud->angerDialog(), nullptr);
        EXPECT_EQ(stage.getm_nGameState(), GAME_STATE_RUNNING);
        EXPECT_TRUE(stage.isHasAutoSkill(DROP_ADD_HURT));
    });
    battle.at(reopen, [&](StageScene& stage) { tapAngerButton(stage); });
    battle.at(chosen, [&](StageScene& stage) {
        HudLayer* hud = stage.getm_pHud();
        tapDialog(stage, "btn_5");  // both skills ready: the three segments spent
        tapDialog(stage, "btn_3");  // the speed boost: nothing left to pay with
        tapDialog(stage, "Button_787_1");
        EXPECT_EQ(hud->angerDialog(), nullptr);
        EXPECT_EQ(stage.getm_nGameState(), GAME_STATE_RUNNING);
        EXPECT_TRUE(stage.isHasAutoSkill(DROP_ADD_HURT));
        EXPECT_FALSE(stage.isHasAutoSkill(DROP_ADD_MOVESPEED));
        EXPECT_FLOAT_EQ(stage.getm_pHero()->getm_fCurAnger(), start - static_cast<float>(static_cast<int>(s) + static_cast<int>(2 * s)))
            << "each boon pays the whole part of its cost in anger";
        EXPECT_TRUE(GameWorld::shared()->isThisTeachingComplete(114));
        // Saved: a fresh read of the records knows it too.
        GameWorld::shared()->m_vCompletedTeaching.clear();
        GameRecord::readRMS();
        EXPECT_TRUE(GameWorld::shared()->isThisTeachingComplete(114)) << "the guided use is saved";
    });
    battle.at(chosen + 2, [&](StageScene& stage) {
        EXPECT_TRUE(stage.getm_pHud()->getBombButton()->isReady());
        EXPECT_TRUE(stage.getm_pHud()->getFreezeButton()->isReady());
        stage.getm_pHero()->setm_fCurAnger(start);
    });
    battle.at(again, [&](StageScene& stage) {
        tapAngerButton(stage);
        EXPECT_NE(stage.getm_pHud()->angerDialog(), nullptr);
        noHandLater = !stage.getm_pHud()->getChildByTag(HudLayer::kAngerHintFirstTag);
    });
    battle.run(again + 1);

    EXPECT_TRUE(handOnFirst) << "the first opening points at the first boon";
    EXPECT_TRUE(firstGone && handOnConfirm) << "the first choice moves the hand to confirm";
    EXPECT_TRUE(handsGone);
    EXPECT_TRUE(noHandLater) << "no hand once the guide is done";
}

// The guided first use, step by step: while the guide points at a widget only that widget
// takes touches (every other boon, leave and the HUD's pause stay untouched), each step
// says what to do, and once confirmed the guide never comes back, also after the records
// are read again as at a restart.
TEST(AngerMode, TheGuidedFirstUseLetsOnlyItsWidgetThroughStepByStep)
{
    SkillBattle battle;
    const int open = kBattleUp + 2, settled = open + 30, reopened = settled + 30;
    auto guide = [](StageScene& stage, int tag) { return dynamic_cast<HelpShieldLayer*>(stage.getm_pHud()->getChildByTag(tag)); };
    battle.at(kBattleUp, [](StageScene& stage) {
        ASSERT_FALSE(GameWorld::shared()->isThisTeachingComplete(114));
        stage.getm_pHero()->setm_fCurAnger(stage.getm_pHero()->getm_fMaxAnger());
    });
    battle.at(open, [](StageScene& stage) { tapAngerButton(stage); });
    battle.at(settled, [&](StageScene& stage) {
        HudLayer* hud = stage.getm_pHud();
        HelpShieldLayer* first = guide(stage, HudLayer::kAngerHintFirstTag);
        ASSERT_NE(first, nullptr) << "the first opening is guided";
        EXPECT_NE(first->getChildByTag(HudLayer::kAngerGuideTextTag), nullptr) << "with a text";
        EXPECT_NE(first->getHand(), nullptr);
        tapDialog(stage, "btn_1");
        tapDialog(stage, "Button_787_1");
        tapDialog(stage, "Button_786_1");
        tapAt(worldCentre(hud->getWidget(hudwidgets::kPause)));
        EXPECT_FALSE(hud->isAngerBoonChosen(1)) << "a boon not pointed at takes no touch";
        ASSERT_NE(hud->angerDialog(), nullptr) << "neither confirm nor leave work before the first boon";
        EXPECT_EQ(stage.getm_nGameState(), GAME_STATE_PAUSE_HERO_ENEMY) << "nor the pause button";
        EXPECT_FALSE(GameWorld::shared()->isThisTeachingComplete(114));

        tapDialog(stage, "btn_0");
        EXPECT_TRUE(hud->isAngerBoonChosen(0)) << "the boon pointed at works";
        EXPECT_EQ(guide(stage, HudLayer::kAngerHintFirstTag), nullptr);
        HelpShieldLayer* confirm = guide(stage, HudLayer::kAngerHintConfirmTag);
        ASSERT_NE(confirm, nullptr) << "then the guide points at confirm";
        EXPECT_NE(confirm->getChildByTag(HudLayer::kAngerGuideTextTag), nullptr);
        tapDialog(stage, "btn_0");  // unchoosing is not the step now
        tapDialog(stage, "btn_2");
        tapDialog(stage, "Button_786_1");
        EXPECT_TRUE(hud->isAngerBoonChosen(0));
        EXPECT_FALSE(hud->isAngerBoonChosen(2));
        ASSERT_NE(hud->angerDialog(), nullptr);

        tapDialog(stage, "Button_787_1");
        EXPECT_EQ(hud->angerDialog(), nullptr);
        EXPECT_EQ(guide(stage, HudLayer::kAngerHintConfirmTag), nullptr);
        EXPECT_TRUE(stage.isHasAutoSkill(DROP_ADD_HURT));
        EXPECT_TRUE(GameWorld::shared()->isThisTeachingComplete(114));
        // As at a restart: what is known comes from the records alone.
        GameWorld::shared()->m_vCompletedTeaching.clear();
        GameRecord::readRMS();
        stage.getm_pHero()->setm_fCurAnger(stage.getm_pHero()->getm_fMaxAnger());
    });
    battle.at(reopened, [&](StageScene& stage) {
        tapAngerButton(stage);
        ASSERT_NE(stage.getm_pHud()->angerDialog(), nullptr);
        EXPECT_EQ(guide(stage, HudLayer::kAngerHintFirstTag), nullptr) << "the completed guide is kept";
        tapDialog(stage, "btn_2");
        EXPECT_TRUE(stage.getm_pHud()->isAngerBoonChosen(2)) << "and every boon takes touches";
    });
    battle.run(reopened + 1);
}
