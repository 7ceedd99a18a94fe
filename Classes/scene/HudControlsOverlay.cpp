// HudLayer: the controls overlay (tag 100): a modal panel that explains the sticks and
// buttons, and on desktop the keys that press them; its button returns to the battle in
// the state it was in, except that a tutorial is left (without completing it).
#include "scene/HudLayer.h"

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "extension/advance/Popup.h"
#include "extension/advance/SpriteButton.h"
#include "extension/advance/TouchDisableLayer.h"
#include "game/utils/Tools.h"
#include "scene/StageScene.h"

namespace {

const char* const kControlsText =
    "Left stick: walk.   Right stick: shoot.\n"
    "Tap a gun to take it, the clip to reload.\n"
    "\n"
    "W A S D / arrows  walk      mouse  aim\n"
    "left button  fire      1 2 3 4  guns      R  reload\n"
    "Q  bomb      E  freeze      F  anger\n"
    "P / Esc  pause      H  this help\n"
    "\n"
    "Gamepad: sticks walk and aim, A reload,\n"
    "X Y B skills and anger, LB RB guns, Start pause.";

engine::LabelTTF* addText(engine::Node* parent, const char* text, float size, const engine::Vec2& at)
{
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Arial", size);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

} // namespace

void HudLayer::showControlsOverlay()
{
    if (getChildByTag(kControlsOverlayTag)) return;
    TouchDisableLayer* overlay = TouchDisableLayer::create();
    addModalDimLayer(overlay);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("sb_bg.png");
    panel->setPosition(engine::Vec2(400, 240));
    overlay->addChild(panel, 0);
    if (engine::LabelTTF* title = addText(overlay, "HOW TO PLAY", 30, engine::Vec2(400, 398)))
        title->setColor(engine::Color3B(255, 170, 60));
    if (engine::LabelTTF* text = addText(overlay, kControlsText, 17, engine::Vec2(400, 272)))
        text->setHorizontalAlignment(engine::TextHAlignment::Center);
    if (engine::SpriteFrame* ok = engine::SpriteFrameCache::getInstance()->spriteFrameByName("an_zt_jxyx.png")) {
        SpriteButton* back = SpriteButton::createWithFrame(ok, nullptr, nullptr);
        back->setPosition(engine::Vec2(400, 108));
        back->setZoomInOnHighlight(true);
        back->setPressedUpHandler(this, menu_selector(HudLayer::onControlsOverlayReturn));
        overlay->addChild(back, 3);
        overlay->addDelegate(back);
    }
    addChild(overlay, 1000, kControlsOverlayTag);
    // The battle waits behind the overlay.
    if (StageScene::stageScene) Tools::pauseAllChildren(StageScene::stageScene);
}

void HudLayer::onControlsOverlayReturn(engine::Ref*)
{
    removeChildByTag(kControlsOverlayTag, true);
    StageScene* stage = StageScene::stageScene;
    if (!stage) return;
    Tools::resumeAllChildren(stage);
    // Only a tutorial is left (without completing it); a won, lost or otherwise held battle
    // stays as it was.
    const int state = stage->getm_nGameState();
    if (state >= GAME_STATE_TEACHING && state <= GAME_STATE_TEACHING_BOMB_KILL) {
        stage->removeTeachingMarkers();
        stage->setm_nGameState(GAME_STATE_RUNNING);
    }
}
