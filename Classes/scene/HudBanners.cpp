// HudLayer: the banners and fly-to icons: a supply box, a strong wave, a diamond collected.
#include "scene/HudLayer.h"

#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "map/HTMXTiledMap.h"
#include "scene/HudLayerParts.h"
#include "scene/StageScene.h"
#include "scene/WaveComingBanner.h"

using namespace hudparts;

void HudLayer::showDropGoodsTishi()
{
    engine::Sprite* banner = frameSprite("zi_wuzi.png", engine::Vec2(966.5f, 430));
    addChild(banner, 2);
    banner->runAction(engine::Sequence::create({engine::EaseBackOut::create(engine::MoveTo::create(0.4f, engine::Vec2(384, 430))),
                                                engine::DelayTime::create(5.5f), engine::RemoveSelf::create(true)}));
}

void HudLayer::showManySSCome()
{
    // One banner for the whole game, played again at every strong wave on the HUD of the day.
    static WaveComingBanner* banner = nullptr;
    if (!banner) {
        banner = WaveComingBanner::create();
        if (!banner) return;
        banner->retain();
    }
    banner->play(this);
}

void HudLayer::showHasGotAZuanShi(const engine::Vec2& mapPoint)
{
    HTMXTiledMap* map = StageScene::stageScene ? StageScene::stageScene->getm_pHTMXTiledMap() : nullptr;
    const engine::Vec2 start = map ? map->getScreenPosFromMapPos(mapPoint) : mapPoint;
    engine::Sprite* icon = frameSprite("iconL_zuanshi.png", start);
    icon->setScale(0.25f);
    addChild(icon, 99);
    const engine::Vec2 centre(m_tWinSize.width / 2, m_tWinSize.height / 2);
    icon->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseExponentialIn::create(engine::MoveTo::create(0.5f, centre)),
                                engine::ScaleTo::create(0.5f, 0.55f)}),
         engine::Spawn::create({engine::ScaleTo::create(0.5f, 1.0f), engine::DelayTime::create(1.0f)}),
         engine::Spawn::create({engine::EaseExponentialIn::create(
                                    engine::MoveTo::create(0.8f, engine::Vec2(35, m_tWinSize.height - 25))),
                                engine::ScaleTo::create(0.8f, 0.22f)}),
         engine::RemoveSelf::create(true)}));
}
