/*
 * Decides what a press of the start button leads to: another dialog on the screen, or a paid
 * battle. fromStore tests its cases in order and returns at the first that applies. Only the last
 * one takes strength, and it does so before the icon starts to fly; the scene change waits for the
 * callback that ends the flight.
 */
#include "scene/BattleStart.h"

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/UIWidget.h"
#include "extension/advance/TouchDisableLayer.h"
#include "scene/StrengthNotice.h"
#include "scene/UIBeforeGameStore.h"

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
             // Removing the shield also drops the icon whose action runs this callback, so nothing
             // captured is used after it.
             shield->removeFromParentAndCleanup(true);
             GameWorld::shared()->replaceToLoading();
         })}));
}

} // namespace

void fromStore(engine::Node* screen, engine::UIWidget* startButton)
{
    if (!screen) return;
    if (GameWorld::shared()->getGamingMode() == 1) {
        screen->addChild(UIBeforeGameStore::create(screen), kDialogZOrder);
        return;
    }
    // Exactly 5 strength still starts a battle; 4 opens the notice.
    if (MoneyData::shared()->getStrengthValue(true) < kStrengthPerStoryBattle) {
        screen->addChild(StrengthNotice::create(), kNoticeZOrder);
        return;
    }
    MoneyData::shared()->alertStrengthValue(-kStrengthPerStoryBattle, true);
    flyStrengthIconThenLoad(screen, startButton);
}

} // namespace BattleStart
