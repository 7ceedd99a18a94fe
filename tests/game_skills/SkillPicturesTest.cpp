// Off-screen pictures of the skills and drops in a real battle (level 1-3), written to the
// build folder for a look: a bomb's rings bursting round the hero under its flash, the
// frost of a freeze over a held crowd, the anger dialog with a boon chosen and its guided
// first use, the gun-gift prompt, and a shower of drops (coins, diamonds, supply boxes
// bursting) from a pack killed next to the hero. Those with an effect over the whole view
// are checked for it standing out from the plain battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SkillBattle.h"
#include "engine/SdlRenderer.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "scene/HudWidgetNames.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/PropManager.h"

using namespace skillstest;

namespace {

struct Picture {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    // Mean of one channel (0 red, 1 green, 2 blue) over the whole picture.
    double mean(int channel) const
    {
        double sum = 0;
        for (size_t i = channel; i < pixels.size(); i += 4) sum += pixels[i];
        return pixels.empty() ? 0 : sum / (pixels.size() / 4.0);
    }
};

engine::Vec2 worldCentre(engine::Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// A pack of eight round the hero, `radius` away, that walks in for a moment first.
void packRoundTheHero(StageScene& stage, float radius)
{
    Hero* hero = stage.getm_pHero();
    hero->setm_fMaxHP(1e7f);
    hero->setm_fHP(1e7f);
    const char* kinds[4] = {"boy_10", "girl_1", "zombie_1", "dog_1"};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785f + 0.3f;
        const engine::Vec2 at = hero->getPosition() + engine::Vec2(std::cos(a), std::sin(a)) * radius;
        if (!stage.getm_pEnemyManager()->createTutorialEnemy(kinds[i % 4], at, 9300 + i))
            stage.getm_pEnemyManager()->createTutorialEnemy("boy_10", at, 9300 + i);
    }
}

void openAngerDialogWithFullGauge(StageScene& stage)
{
        stage.getm_pHero()->setm_fCurAnger(stage.getm_pHero()->getm_fMaxAnger());
        stage.getm_pHud()->updateAngerView();
        tapAt(worldCentre(stage.getm_pHud()->getWidget(hudwidgets::kAnger)));
}

class SkillPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        renderer_ = engine::SdlRenderer::createOffscreen(800, 480);
        if (!renderer_) GTEST_SKIP() << "no off-screen renderer here";
        battle_.renderer = renderer_.get();
    }
    void shootAt(int frame, const char* file, Picture& into)
    {
        battle_.at(frame, [this, file, &into](StageScene&) {
            renderer_->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../") + file).c_str());
            renderer_->readFramePixels(into.pixels, into.width, into.height);
        });
    }
    std::unique_ptr<engine::SdlRenderer> renderer_;
    SkillBattle battle_;
};

} // namespace

TEST_F(SkillPictures, ABombsRingsBurstRoundTheHeroUnderItsFlash)
{
    Picture plain, bomb;
    const int press = kBattleUp + 40;
    battle_.at(kBattleUp, [](StageScene& stage) { packRoundTheHero(stage, 260); });
    shootAt(press - 1, "skills_before_bomb.png", plain);
    battle_.at(press, [](StageScene& stage) {
        GameWorld::shared()->m_aSkillGrade[0] = 13;
        stage.doFullScreenBomb();
    });
    shootAt(press + 48, "skills_bomb_rings.png", bomb);
    battle_.run(press + 50);
    ASSERT_EQ(bomb.width, 800);
    EXPECT_GT(bomb.mean(0), plain.mean(0) + 5) << "the flash and the blasts warm the view";
}

TEST_F(SkillPictures, AFreezeLaysItsFrostOverAHeldCrowd)
{
    Picture plain, frozen;
    const int press = kBattleUp + 40;
    battle_.at(kBattleUp, [](StageScene& stage) { packRoundTheHero(stage, 200); });
    shootAt(press - 1, "skills_before_freeze.png", plain);
    battle_.at(press, [](StageScene& stage) { stage.doFullScreenFrozen(); });
    shootAt(press + 30, "skills_freeze.png", frozen);
    battle_.run(press + 32);
    ASSERT_EQ(frozen.width, 800);
    EXPECT_GT(frozen.mean(2), plain.mean(2) + 5) << "the frost cools the view";
}

TEST_F(SkillPictures, TheAngerDialogWithABoonChosen)
{
    Picture dialog;
    const int open = kBattleUp + 10;
    battle_.at(open, [](StageScene& stage) {
        GameWorld::shared()->doCompleteTeachingType(114);  // the guide has its own picture
        openAngerDialogWithFullGauge(stage);
    });
    battle_.at(open + 30, [](StageScene& stage) {
        engine::UILayer* layer = stage.getm_pHud()->angerDialog();
        ASSERT_NE(layer, nullptr);
        tapAt(worldCentre(layer->getWidgetByName("btn_4")));
        EXPECT_TRUE(stage.getm_pHud()->isAngerBoonChosen(4));
    });
    shootAt(open + 40, "skills_anger_dialog.png", dialog);
    battle_.run(open + 42);
    ASSERT_EQ(dialog.width, 800);
}

TEST_F(SkillPictures, TheAngerDialogsGuidedFirstUse)
{
    Picture choose, confirm;
    const int open = kBattleUp + 10;
    battle_.at(open, openAngerDialogWithFullGauge);
    shootAt(open + 30, "skills_anger_guide_choose.png", choose);
    battle_.at(open + 31, [](StageScene& stage) {
        tapAt(worldCentre(stage.getm_pHud()->angerDialog()->getWidgetByName("btn_0")));
    });
    shootAt(open + 50, "skills_anger_guide_confirm.png", confirm);
    battle_.run(open + 52);
    ASSERT_EQ(confirm.width, 800);
}

TEST_F(SkillPictures, TheGunGiftPrompt)
{
    Picture prompt;
    const int offer = kBattleUp + 10;
    battle_.at(offer, [](StageScene& stage) {
        GameWorld::shared()->m_aReservedA[1] = 1;  // gift 2 lies on the map
        stage.getm_pPropManager()->gunGiftTaken(2);
        ASSERT_NE(stage.getm_pHud()->getChildByTag(HudLayer::kGunGiftPromptTag), nullptr);
    });
    shootAt(offer + 20, "skills_gun_gift.png", prompt);
    battle_.run(offer + 22);
    ASSERT_EQ(prompt.width, 800);
}

TEST_F(SkillPictures, AShowerOfDropsFromAPackKilledNextToTheHero)
{
    Picture shower;
    const int kill = kBattleUp + 30;
    battle_.at(kBattleUp, [](StageScene& stage) {
        packRoundTheHero(stage, 130);
        for (Enemy* enemy : stage.getm_pEnemyManager()->getm_pEnemys()) {
            enemy->m_nCoinsProbability = 100;
            enemy->m_nCoinsMax = 4;
            enemy->m_fSunshineProbability = 40;
            enemy->m_nSunshineMax = 1;
        }
        SupplyBoxChances& chances = stage.getm_pPropManager()->supplyBoxChances();
        for (int& percent : chances.percent) percent = 12;
    });
    battle_.at(kill, [](StageScene& stage) { stage.hurtEnemyFromBombCallBack(); });
    shootAt(kill + 74, "skills_drop_shower.png", shower);  // the boxes bursting open
    battle_.run(kill + 76);
    ASSERT_EQ(shower.width, 800);
}

TEST_F(SkillPictures, TheWalkingTutorialsHintsOverTheMapOnADesktop)
{
    Picture hints;
    HudLayer::setDesktopHints(true);
    battle_.setUp = [](GameWorld* world) {
        world->m_nCurDifficulty = 0;
        world->m_nCurBigLevel = 0;
        world->m_nCurSmallLevel = 0;
    };
    battle_.at(kBattleUp, [](StageScene& stage) { ASSERT_EQ(stage.getm_nGameState(), GAME_STATE_TEACHING_MOVE); });
    shootAt(kBattleUp + 20, "skills_tutorial_hints.png", hints);
    battle_.run(kBattleUp + 22);
    HudLayer::setDesktopHints(false);
    ASSERT_EQ(hints.width, 800);
}
