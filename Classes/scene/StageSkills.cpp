// StageScene: the two active skills. The bomb flashes over the view, blasts every enemy near
// the hero once and rains rings of falling bombs (pictures only) round the hero; the freeze
// holds every enemy for the skill's seconds. Their HUD buttons (XSkillButton) call in here.
#include "scene/StageScene.h"

#include <cmath>

#include "data/GameWorld.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "game/advance/XSkillButton.h"
#include "platform/MusicHelper.h"
#include "scene/HudLayer.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/PropManager.h"

namespace {

// Tags of HUD children that doFullScreenBomb takes away when a bomb goes off in the bomb teaching
// state.
constexpr int kBombHintTags[] = {1118, 1119};

// Counts every value between the two ends as teaching, so the result depends on the order of the
// state constants: one inserted inside that run blocks both skill buttons too.
bool isTeachingState(int state)
{
    return state >= GAME_STATE_TEACHING && state <= GAME_STATE_TEACHING_FILL_DANJIA;
}

// The ready picture of a skill button pulses eight times when its cool-down ends.
void pulseReadyPicture(engine::Ref* sender)
{
    auto* button = dynamic_cast<XSkillButton*>(sender);
    if (!button || !button->getReadySprite()) return;
    // One pulse lasts 0.3 + 0.35 = 0.65 s, so eight take 5.2 s, and the picture is left at scale
    // 1.01.
    button->getReadySprite()->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.35f, 1.01f)), 8));
}

} // namespace

void StageScene::onBombSkillClick(engine::Ref*)
{
    // The teaching test sits in the click handler only; code that calls doFullScreenBomb directly
    // is not held back by it.
    if (isTeachingState(m_nGameState)) return;
    doFullScreenBomb();
}

void StageScene::onFrozenSkillClick(engine::Ref*)
{
    if (isTeachingState(m_nGameState)) return;
    doFullScreenFrozen();
}

void StageScene::onBombSkillCoolDown(engine::Ref* sender)
{
    pulseReadyPicture(sender);
}

void StageScene::onFrozenSkillCoolDown(engine::Ref* sender)
{
    pulseReadyPicture(sender);
}

// Starts three things that then run side by side: the ring counters stepped by updateBombSequence,
// the flash, and one delayed blast.
void StageScene::doFullScreenBomb()
{
    if (m_nGameState == GAME_STATE_TEACHING_BOMB_KILL && m_pHud)
        for (int tag : kBombHintTags) m_pHud->removeChildByTag(tag, true);
    m_bBombRunning = true;
    m_fBombTimer = 1.1f;  // above the interval: the first ring falls on the next frame
    m_nBombRingsDone = 0;
    m_fBombInterval = 0.5f;
    const int grade = GameWorld::shared()->getGradeOfSkillUpdate(0);
    // Grade 5 gives one ring, grades 6 to 12 give two, grade 13 gives three.
    m_nBombRingCount = grade < 6 ? 1 : grade <= 12 ? 2 : 3;

    removeChildByTag(kBombFlashTag, true);  // a flash still up from a bomb before
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("fullScreen03.png");
    flash->setPosition(engine::Vec2(400, 240));
    // The largest 32-bit int as z-order keeps the flash above the scene's other children.
    addChild(flash, 2147483647, kBombFlashTag);
    // This pulse has no end of its own; it stops when the second action below removes the sprite.
    flash->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.04f), engine::ScaleTo::create(0.5f, 1.0f))));
    // Half a second of flash for each ring: three rings keep it up for 1.5 s.
    flash->runAction(engine::Sequence::create(
        engine::DelayTime::create(static_cast<float>(m_nBombRingCount) * 0.5f),
        engine::CallFuncN::create([this](engine::Node* node) { fullScreenBombCallBack(node); })));
    // Scheduled once whatever the ring count, so more rings lengthen the show but do not add
    // damage.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this]() { hurtEnemyFromBombCallBack(); })));
}

// Drops at most one ring in a call, even after a long frame. The call after the last ring clears
// the running flag.
void StageScene::updateBombSequence(float dt)
{
    if (!m_bBombRunning) return;
    if (m_nBombRingsDone < m_nBombRingCount) {
        m_fBombTimer += dt;
        if (m_fBombTimer > m_fBombInterval) {
            // Starting again from zero drops the surplus, so later rings are always more than the
            // interval apart.
            m_fBombTimer = 0;
            playOneFullBomb();
        }
    } else {
        m_bBombRunning = false;
    }
}

void StageScene::playOneFullBomb()
{
    // Counted before the radius is asked for, so bombRingRadius gets 1 for the first ring. It is
    // also counted without a hero, which lets the sequence end.
    m_nBombRingsDone += 1;
    const double r = bombRingRadius(m_nBombRingsDone);
    if (m_pHero && m_pPropManager) {
        const engine::Vec2 hero = m_pHero->getPosition();
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees: i = 2 gives a quarter turn, a target straight above the hero at
            // distance r.
            const double a = i * M_PI / 4;
            const engine::Vec2 target(static_cast<float>(hero.x + r * std::cos(a)), static_cast<float>(hero.y + r * std::sin(a)));
            m_pPropManager->createFullScreenBomb2(engine::Vec2(target.x, target.y + 300), target);
        }
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::CallFunc::create([this]() { playBombEffect(); })));
}

void StageScene::hurtEnemyFromBombCallBack()
{
    // The hero's position is read when the delay is over, so the blast is centred where he stands
    // then and not where the button was pressed.
    if (m_pEnemyManager && m_pHero) m_pEnemyManager->hurtEnemy_from_fullScreenBomb(m_pHero->getPosition(), kBombBlastRadius);
}

void StageScene::fullScreenBombCallBack(engine::Node* flash)
{
    if (flash) flash->removeFromParentAndCleanup(true);
}

void StageScene::playBombEffect()
{
    MusicHelper::shared()->playEffect("raw/zadan.mp3");
}

void StageScene::doFullScreenFrozen()
{
    // The freeze is refused in this state even when called directly, before any sound is played.
    if (m_nGameState == GAME_STATE_TEACHING_BOMB_KILL) return;
    MusicHelper::shared()->playEffect("raw/ice.mp3");
    if (m_pEnemyManager) m_pEnemyManager->initPauseEnemy();
}
