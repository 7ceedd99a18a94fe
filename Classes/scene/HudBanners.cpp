// HudLayer: the banners and fly-to icons: a supply box, a strong wave, a diamond collected.
// Each is made once and played again, so a battle full of drops costs the heap nothing.
#include "scene/HudLayer.h"

#include "map/HTMXTiledMap.h"
#include "scene/HudFlyer.h"
#include "scene/HudLayerParts.h"
#include "scene/StageScene.h"
#include "scene/WaveComingBanner.h"

using namespace hudparts;

void HudLayer::showDropGoodsTishi()
{
    // Slides in from the right and stays 5.5 s; a burst while it shows starts it again. It
    // comes to rest under the coin counter and right of the anger gauge, covering neither.
    if (!m_pSuppliesBanner) {
        m_pSuppliesBanner = HudFlyer::create("zi_wuzi.png");
        if (!m_pSuppliesBanner) return;
        m_pSuppliesBanner->retain();
    }
    HudFlyer::Leg legs[2];
    legs[0].seconds = 0.4f;
    legs[0].to = engine::Vec2(420, 405);
    legs[0].ease = HudFlyer::Ease::BackOut;
    legs[1].seconds = 5.5f;
    legs[1].holds = true;
    m_pSuppliesBanner->fly(this, 2, engine::Vec2(966.5f, 405), 1.0f, legs, 2);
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
    // Diamonds may fly together: an idle flyer of the pool, a new one only when all fly.
    HudFlyer* icon = nullptr;
    for (HudFlyer* flyer : m_vDiamondFlyers)
        if (!flyer->isFlying()) icon = flyer;
    if (!icon) {
        icon = HudFlyer::create("iconL_zuanshi.png");
        if (!icon) return;
        icon->retain();
        m_vDiamondFlyers.push_back(icon);
    }
    // To the middle of the screen growing, a moment there, then into the counter.
    HudFlyer::Leg legs[3];
    legs[0].seconds = 0.5f;
    legs[0].to = engine::Vec2(m_tWinSize.width / 2, m_tWinSize.height / 2);
    legs[0].ease = HudFlyer::Ease::ExponentialIn;
    legs[0].scale = 0.55f;
    legs[1].seconds = 1.0f;
    legs[1].holds = true;
    legs[1].scale = 1.0f;
    legs[1].scaleSeconds = 0.5f;
    legs[2].seconds = 0.8f;
    legs[2].to = engine::Vec2(35, m_tWinSize.height - 25);
    legs[2].ease = HudFlyer::Ease::ExponentialIn;
    legs[2].scale = 0.22f;
    icon->fly(this, 99, start, 0.25f, legs, 3);
}
