// HudLayer: the offer of a gun gift picked up on the map. The battle waits while the prompt
// is up; the next gun-button press puts the gift into that slot, and the close button keeps
// the carried guns (the gift stays on its point for the next visit).
#include "scene/HudLayer.h"

#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "extension/advance/SpriteButton.h"
#include "scene/HudLayerParts.h"
#include "scene/StageScene.h"
#include "sprite/PropManager.h"

using namespace hudparts;

bool HudLayer::showGunGiftOffer(GunType gun)
{
    hideGunGiftOffer();
    m_bNextPressGunIsReplace = true;
    m_eWillReplaceGunType = gun;
    engine::Node* prompt = engine::Node::create();
    // Above the gun buttons (y 40) and clear of the sticks, readable over the map.
    prompt->setPosition(engine::Vec2(400, 150));
    // A dark band under the texts, so they read over any ground.
    engine::LayerColor* band = engine::LayerColor::create(engine::Color4B(0, 0, 0, 170), 420, 74);
    band->setPosition(engine::Vec2(-210, -45));
    prompt->addChild(band, 0);
    if (engine::Sprite* picture = frameSprite(gunPicture(gun), engine::Vec2(-150, 0))) prompt->addChild(picture, 1);
    if (engine::LabelTTF* text = engine::LabelTTF::create("New gun! Tap a gun slot to swap it in", "Arial", 20)) {
        text->setPosition(engine::Vec2(40, 12));
        prompt->addChild(text, 1);
    }
    if (engine::LabelTTF* text = engine::LabelTTF::create("keep my guns", "Arial", 16)) {
        text->setPosition(engine::Vec2(60, -22));
        prompt->addChild(text, 1);
    }
    if (engine::SpriteFrame* close = frameNamed("an_guanbi02.png")) {
        SpriteButton* keep = SpriteButton::createWithFrame(close, nullptr, nullptr);
        keep->setPosition(engine::Vec2(150, -22));
        keep->setScale(0.6f);
        keep->setZoomInOnHighlight(true);
        keep->setPressedUpHandler(this, menu_selector(HudLayer::onKeepCarriedGunsPressed));
        prompt->addChild(keep, 2);
    }
    addChild(prompt, 900, kGunGiftPromptTag);
    return true;
}

void HudLayer::hideGunGiftOffer()
{
    m_bNextPressGunIsReplace = false;
    m_eWillReplaceGunType = GUN_NONE;
    removeChildByTag(kGunGiftPromptTag, true);
}

void HudLayer::onKeepCarriedGunsPressed(engine::Ref*)
{
    PropManager* drops = StageScene::stageScene ? StageScene::stageScene->getm_pPropManager() : nullptr;
    if (drops && drops->isGunGiftOffered()) drops->declineGift();
    else hideGunGiftOffer();
}
