#include "scene/BattleStart.h"

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Transition.h"
#include "engine/UIWidget.h"
#include "extension/advance/TouchDisableLayer.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/SmallLevelGrid.h"
#include "scene/StrengthNotice.h"
#include "scene/UIBeforeGameStore.h"
#include "scene/UIMainMenuLayer.h"

namespace BattleStart {

namespace {

constexpr int kDialogZOrder = 101;
constexpr int kNoticeZOrder = 100;

void flyStrengthIconThenLoad(engine::Node* screen, engine::UIWidget* startButton)
{
    // A blocking layer carries the icon, so a second press cannot start a second battle.
    TouchDisableLayer* shield = TouchDisableLayer::create();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icon_tili.png");
    icon->setPosition(515, 456);
    shield->addChild(icon);
    screen->addChild(shield, kNoticeZOrder);
    if (startButton) startButton->setEnabled(false);
    icon->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, engine::Vec2(720, 40)), engine::CallFunc::create([shield, startButton] {
             if (startButton) startButton->setEnabled(true);
             shield->removeFromParentAndCleanup(true);
             GameWorld::shared()->replaceToLoading();
         })}));
}

// The menu screen the player looks at, when the running scene shows one steadily.
engine::Node* menuScreenOnShow()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return nullptr;
    for (engine::Node* child : running->getChildren())
        if (dynamic_cast<NUIBigLevelLayer*>(child) || dynamic_cast<UIMainMenuLayer*>(child)) return child;
    return nullptr;
}

} // namespace

void fromStore(engine::Node* screen, engine::UIWidget* startButton)
{
    if (!screen) return;
    if (GameWorld::shared()->getGamingMode() == 1) {
        screen->addChild(UIBeforeGameStore::create(screen), kDialogZOrder);
        return;
    }
    if (MoneyData::shared()->getStrengthValue(true) < kStrengthPerStoryBattle) {
        screen->addChild(StrengthNotice::create(), kNoticeZOrder);
        return;
    }
    MoneyData::shared()->alertStrengthValue(-kStrengthPerStoryBattle, true);
    flyStrengthIconThenLoad(screen, startButton);
}

void startWithoutStore()
{
    engine::Node* screen = menuScreenOnShow();
    if (!screen) {
        GameWorld* world = GameWorld::shared();
        if (world->getGamingMode() == 1) {
            screen = UIMainMenuLayer::create();
            world->m_nCurSceneID = SCENE_MAIN_MENU;
        } else {
            world->m_nCurSceneID = SCENE_BIG_LEVEL;
            // The grid selects the highest open level; the battle chosen after the last
            // one (again, next level) stays the one to load.
            const int chosenSmallLevel = world->m_nCurSmallLevel;
            NUIBigLevelLayer* levels = NUIBigLevelLayer::create();
            if (world->isBigLevelUnClock(world->m_nCurDifficulty, world->m_nCurBigLevel)) levels->replaceToLittle(false);
            world->m_nCurSmallLevel = chosenSmallLevel;
            SmallLevelGrid::showShineOn(levels->getGrid(), chosenSmallLevel);
            screen = levels;
        }
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.4f, scene));
    }
    fromStore(screen, nullptr);
}

} // namespace BattleStart
