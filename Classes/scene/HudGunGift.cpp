// HudLayer: the offer of a gun gift picked up on the map. The battle waits while the prompt
// is up; the next gun-button press puts the gift into that slot, and the close button keeps
// the carried guns (the gift stays on its point for the next visit).
#include "scene/HudLayer.h"

#include <cstdio>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "extension/advance/SpriteButton.h"
#include "scene/GeneralDialog.h"
#include "scene/HudLayerParts.h"
#include "scene/StageScene.h"
#include "sprite/PropManager.h"

using namespace hudparts;

namespace {

// The gift's picture for the prompt's well: its own big picture for the six gift guns, the
// gun button's picture (scaled up) for any other.
engine::Sprite* giftGunPicture(GunType gun, const engine::Vec2& at)
{
    char name[24];
    std::snprintf(name, sizeof name, "lw_qiang_%d.png", static_cast<int>(gun));
    if (frameNamed(name)) return frameSprite(name, at);
    engine::Sprite* picture = frameSprite(gunPicture(gun), at);
    picture->setScale(1.4f);
    return picture;
}

} // namespace

bool HudLayer::showGunGiftOffer(GunType gun)
{
    hideGunGiftOffer();
    m_bNextPressGunIsReplace = true;
    m_eWillReplaceGunType = gun;
    // Between the sticks, above the gun buttons (they take the gift) and the reload gauge: a
    // panel with the gun in its well, its name, what to do and the keep button.
    engine::Node* prompt = engine::Node::create();
    prompt->setPosition(engine::Vec2(400, 212));
    prompt->addChild(frameSprite("lw_bg.png", engine::Vec2()), 0);
    prompt->addChild(frameSprite("lw_zi_xinqiang.png", engine::Vec2(0, 72)), 1);
    prompt->addChild(giftGunPicture(gun, engine::Vec2(-110, 4)), 1);
    if (const char* name = GeneralDialog::gunNamePicture(gun)) {
        engine::Sprite* label = frameSprite(name, engine::Vec2(-110, -70));
        const float width = label->getContentSize().width;
        if (width > 184) label->setScale(184 / width);
        prompt->addChild(label, 1);
    }
    prompt->addChild(frameSprite("lw_zi_tishi.png", engine::Vec2(105, 22)), 1);
    if (engine::SpriteFrame* keepFrame = frameNamed("lw_an_baoliu.png")) {
        SpriteButton* keep = SpriteButton::createWithFrame(keepFrame, nullptr, nullptr);
        keep->setPosition(engine::Vec2(105, -48));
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
