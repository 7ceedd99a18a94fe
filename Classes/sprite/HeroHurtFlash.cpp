#include "sprite/HeroHurtFlash.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

namespace {

float between(float from, float to, float t) { return from + (to - from) * t; }

// A part of the picture, in its own untrimmed points (origin lower left, y up).
struct Piece {
    float left, bottom, right, top;
};

} // namespace

HeroHurtFlash* HeroHurtFlash::create()
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName("fullScreen01.png");
    if (!frame) {
        (void)engine::Sprite::createWithSpriteFrameName("fullScreen01.png");  // logs the missing frame
        return nullptr;
    }
    auto* node = new HeroHurtFlash();
    node->autorelease();
    node->m_pPicture = engine::Node::create();
    node->addChild(node->m_pPicture);

    const engine::Size size = frame->getOriginalSize();
    node->m_pPicture->setContentSize(size);
    node->m_pPicture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->m_pPicture->setPosition(engine::Vec2(400, 240));

    // Most of the flash is its clear middle: blending it costs a third of a screen of pixels
    // a frame for nothing, so only the tinted border is drawn (a stored-turned frame is kept
    // whole rather than cut).
    const engine::Rect& stored = frame->getRect();
    const float trimLeft = (size.width - stored.size.width) / 2 + frame->getOffset().x;
    const float trimBottom = (size.height - stored.size.height) / 2 + frame->getOffset().y;
    const float midX = size.width / 2, midY = size.height / 2, h = kClearHalfSide;
    const bool cut = !frame->isRotated() && midX > h && midY > h;
    const Piece pieces[4] = {
        {0, 0, size.width, midY - h},                  // bottom
        {0, midY + h, size.width, size.height},        // top
        {0, midY - h, midX - h, midY + h},             // left
        {midX + h, midY - h, size.width, midY + h},    // right
    };
    for (const Piece& piece : pieces) {
        engine::Sprite* sprite = nullptr;
        if (cut) {
            // Clipped to the stored (trimmed) part: outside it the picture is empty.
            const float left = std::max(piece.left, trimLeft);
            const float right = std::min(piece.right, trimLeft + stored.size.width);
            const float bottom = std::max(piece.bottom, trimBottom);
            const float top = std::min(piece.top, trimBottom + stored.size.height);
            if (right <= left || top <= bottom) continue;
            // Texture rows run top down.
            const engine::Rect rect(stored.origin.x + (left - trimLeft),
                                    stored.origin.y + (trimBottom + stored.size.height - top), right - left,
                                    top - bottom);
            sprite = engine::Sprite::createWithTexture(frame->getTexture(), rect);
            if (!sprite) continue;
            sprite->setAnchorPoint(engine::Vec2(0, 0));
            sprite->setPosition(engine::Vec2(left, bottom));
        } else {
            sprite = engine::Sprite::createWithSpriteFrame(frame);
            if (!sprite) break;
            sprite->setPosition(engine::Vec2(midX, midY));
        }
        sprite->retain();
        node->m_pPicture->addChild(sprite);
        node->m_pPieces[node->m_nPieces++] = sprite;
        if (!cut) break;
    }
    node->setVisible(false);
    node->scheduleUpdate();
    return node;
}

HeroHurtFlash::~HeroHurtFlash()
{
    for (engine::Sprite*& piece : m_pPieces) engine::safeRelease(piece);
}

void HeroHurtFlash::setPiecesOpacity(uint8_t opacity)
{
    for (int i = 0; i < m_nPieces; ++i) m_pPieces[i]->setOpacity(opacity);
}

void HeroHurtFlash::play()
{
    m_fElapsed = 0;
    m_pPicture->setScale(1.0f);
    setPiecesOpacity(255);
    setVisible(true);
}

void HeroHurtFlash::update(float dt)
{
    if (m_fElapsed < 0) return;
    m_fElapsed += dt;
    const float t = m_fElapsed;
    if (t >= kSeconds) {
        m_fElapsed = -1;
        setVisible(false);
        return;
    }
    if (t < kStepSeconds) m_pPicture->setScale(between(1.0f, 1.02f, t / kStepSeconds));
    else if (t < 2 * kStepSeconds) m_pPicture->setScale(between(1.02f, 1.0f, t / kStepSeconds - 1));
    else if (t < 3 * kStepSeconds) m_pPicture->setScale(between(1.0f, 1.01f, t / kStepSeconds - 2));
    else setPiecesOpacity(static_cast<uint8_t>(255.0f * (1.0f - (t - 3 * kStepSeconds) / kFadeSeconds)));
}
