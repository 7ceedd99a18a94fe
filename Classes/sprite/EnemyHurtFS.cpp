/*
 * Floats a hit's damage number upward for half a second while it fades. showOnBody() takes a
 * number from the pool, places it and calls run(), which fixes the path; update() then moves it
 * each frame until runOverCallBack() detaches it and hands it back. The position must be set
 * before run(), which reads it as the start.
 */
#include "sprite/EnemyHurtFS.h"

#include <cstdio>

#include "engine/LabelAtlas.h"
#include "engine/Random.h"
#include "sprite/EnemyHurtFSPool.h"

bool EnemyHurtFS::init()
{
    if (!engine::Sprite::init()) return false;
    // The number fades with its node.
    setCascadeOpacityEnabled(true);
    m_sText.reserve(16);
    m_pLabel = engine::LabelAtlas::create("09", "extension/shuzi_diaoxie_11x19.png", 11, 19, '0');
    if (m_pLabel) {
        m_pLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(m_pLabel, 1, kLabelTag);
    }
    return true;
}

void EnemyHurtFS::run(int value, int rise)
{
    char text[16];
    // Counted from the label's first character '0', ';' picks cell 11, just past the digits. The
    // longest text, ";-2147483648", needs 13 bytes with its end mark, so 16 are enough.
    std::snprintf(text, sizeof text, ";%d", value);
    m_sText.assign(text);
    if (m_pLabel) m_pLabel->setString(m_sText);

    long drift = 0;
    if (engine::lrand48() % 2 == 1) {
        drift = engine::lrand48() % 10;
    } else {
        // Both branches together give a drift from -9 to 9.
        drift = -(engine::lrand48() % 10);
    }
    m_pStart = getPosition();
    m_pEnd = engine::Vec2(static_cast<float>(drift), m_pStart.y + static_cast<float>(rise));
    m_fElapsed = 0.0f;
    m_bFloating = true;
    setOpacity(255);
    scheduleUpdate();
}

void EnemyHurtFS::update(float dt)
{
    if (!m_bFloating) return;
    m_fElapsed += dt;
    float t = m_fElapsed / kDuration;
    if (t > 1.0f) t = 1.0f;
    setPosition(m_pStart + (m_pEnd - m_pStart) * t);
    // At 0.125 s, t is 0.25 and the opacity 191. The cap on t keeps this from going below zero on
    // a long frame.
    setOpacity(static_cast<uint8_t>(255.0f * (1.0f - t)));
    if (t >= 1.0f) runOverCallBack(this);
}

EnemyHurtFS* EnemyHurtFS::createPooled(int index)
{
    EnemyHurtFS* number = create();
    if (!number) return nullptr;
    number->retain();  // this reference passes to the pool
    number->setIndex(index);
    return number;
}

void EnemyHurtFS::runOverCallBack(engine::Node*)
{
    m_bFloating = false;
    retain();  // the parent may hold the last reference besides the pool
    // Without clean-up: the pooled number keeps its update for the next float.
    removeFromParentAndCleanup(false);
    EnemyHurtFSPool::shared()->freeEnemyHurtFS(this);
    release();
}

EnemyHurtFS* EnemyHurtFS::showOnBody(engine::Node* body, int value)
{
    if (!body) return nullptr;
    EnemyHurtFS* number = EnemyHurtFSPool::shared()->getEnemyHurtFS();
    if (!number) return nullptr;
    number->setPosition(engine::Vec2(0.0f, 60.0f));
    body->addChild(number);
    number->run(value, 50);
    return number;
}
