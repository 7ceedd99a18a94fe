// HudLayer: the tutorial set-up of the first two story levels. The walking tutorial opens
// story text 0 and, when it closes, marks the spot 400 points right of the hero (ring,
// bobbing arrow, text) with an arrow at the move stick; the bomb tutorial opens text 8 and
// then points at the bomb button; its eight enemies stand round the hero from the start.
#include "scene/HudLayer.h"

#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "map/HTMXTiledMap.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"

namespace {

engine::Sprite* bobbing(const char* frame, const engine::Vec2& at, const engine::Vec2& a, const engine::Vec2& b)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(0.5f, a), engine::MoveTo::create(0.5f, b)})));
    return sprite;
}

// Depth of a tutorial marker on the map: 2147483648 - y - 100, whole part.
int markerDepth(float y)
{
    const int64_t depth = static_cast<int64_t>(2147483648.0 - static_cast<double>(y) - 100.0);
    return depth > INT32_MAX ? INT32_MAX : static_cast<int>(depth);
}

// A hint text on the HUD. The texts beside the right-hand controls end at `at` (anchor on
// their right edge), so a longer desktop text grows away from the controls, never over them.
void addHintText(HudLayer* hud, const char* frame, const engine::Vec2& anchor, const engine::Vec2& at, int z, int tag)
{
    engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(frame);
    if (!text) return;
    text->setAnchorPoint(anchor);
    text->setPosition(at);
    hud->addChild(text, z, tag);
}

void addMarker(HTMXTiledMap* map, engine::Sprite* sprite, int tag)
{
    map->addChild(sprite, markerDepth(sprite->getPositionY()), tag);
}

} // namespace

bool HudLayer::s_bDesktopHints = false;

const char* HudLayer::hintFrame(const char* touchHint, const char* desktopHint)
{
    return s_bDesktopHints ? desktopHint : touchHint;
}

void HudLayer::initTeachingHooks()
{
    StageScene* stage = StageScene::stageScene;
    if (!stage) return;
    const int state = stage->getm_nGameState();
    void (*closed)(HudLayer*) = nullptr;
    int text = 0;
    if (state == GAME_STATE_TEACHING_MOVE) {
        closed = &HudLayer::onTeachMoveDialogClosed;
        text = 0;
    } else if (state == GAME_STATE_TEACHING_BOMB_KILL) {
        closed = &HudLayer::onTeachBombDialogClosed;
        text = 8;
        stage->createBombTutorialEnemies();
    } else {
        return;
    }
    if (dialogOpeners().openStory) dialogOpeners().openStory(this, text, closed);
    else closed(this);
}

void HudLayer::onTeachMoveDialogClosed(HudLayer* hud)
{
    StageScene* stage = StageScene::stageScene;
    HTMXTiledMap* map = stage ? stage->getm_pHTMXTiledMap() : nullptr;
    Hero* hero = stage ? stage->getm_pHero() : nullptr;
    if (map && hero) {
        const engine::Vec2 h = hero->getPosition();
        engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("quan_xuanzhong.png");
        ring->setPosition(h + engine::Vec2(400, 0));
        addMarker(map, ring, 1111);
        addMarker(map, bobbing("jiantou.png", h + engine::Vec2(400, 200), h + engine::Vec2(400, 100), h + engine::Vec2(400, 50)),
                  1112);
        engine::Sprite* text = engine::Sprite::createWithSpriteFrameName("zi_tisdafsdfahi03.png");
        text->setPosition(h + engine::Vec2(400, 150));
        addMarker(map, text, 1113);
    }
    if (!hud) return;
    hud->addChild(bobbing("jiantou_yaogan.png", engine::Vec2(156, 171), engine::Vec2(146, 161), engine::Vec2(166, 181)), 99,
                  1129);
    engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(hintFrame("jiantou_yaogan_zi.png", "hint_move_keys.png"));
    text->setPosition(engine::Vec2(259.5f, 232.5f));
    hud->addChild(text, 99, 1130);
}

void HudLayer::onTeachBombDialogClosed(HudLayer* hud)
{
    if (!hud) return;
    hud->addChild(bobbing("shouzhi_Rs.png", engine::Vec2(697, 182), engine::Vec2(697, 182), engine::Vec2(719, 182)), 100,
                  1118);
    // Left of the finger, clear of the fire stick below and the freeze button above.
    addHintText(hud, hintFrame("zi_tishi0sdfa1.png", "hint_bomb_keys.png"), engine::Vec2(1, 0.5f), engine::Vec2(670, 212), 101, 1119);
}

void HudLayer::showFireStickHint()
{
    addChild(bobbing("shouzhi_Rx.png", engine::Vec2(721, 165), engine::Vec2(691, 155), engine::Vec2(691, 175)), 100, 1114);
    // Left of the stick, below the bomb button.
    addHintText(this, hintFrame("zi_tishi0fdsa2.png", "hint_shoot_keys.png"), engine::Vec2(1, 0.5f), engine::Vec2(625, 150), 101,
                1115);
}

void HudLayer::showReloadHint()
{
    addChild(bobbing("shouzhi_Rx.png", engine::Vec2(584, 95), engine::Vec2(584, 95), engine::Vec2(564, 115)), 100, 1116);
    // Above the finger, left of the fire stick.
    addHintText(this, hintFrame("zi_tishi0sdfa4.png", "hint_reload_keys.png"), engine::Vec2(1, 0.5f), engine::Vec2(625, 185), 101,
                1117);
}
