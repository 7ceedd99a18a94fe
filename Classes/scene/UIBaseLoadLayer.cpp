/*
 * Spreads a loading job over frames, so that the screen is drawn between its parts. After initSet
 * has stored the callbacks and built the picture, each update refreshes the picture and runs one
 * numbered step, and the finish callback follows the last step in the same frame. Subclasses
 * supply just the picture.
 */
#include "scene/UIBaseLoadLayer.h"

#include "engine/FileUtils.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

void UIBaseLoadLayer::initSet(engine::Ref* target, FinishCallback finish, StepCallback step, int stepCount)
{
    scheduleUpdate();
    m_pTarget = target;
    m_pfnFinish = std::move(finish);
    m_pfnStep = std::move(step);
    m_nStepCount = stepCount;
    initShow();
}

void UIBaseLoadLayer::update(float)
{
    // Steps count from 1: with a count of 3 the callback gets 1, 2 and 3, and finish runs right
    // after 3. From the fourth frame on, the next line returns, so finish runs once.
    m_nCurStep += 1;
    if (m_nCurStep > m_nStepCount) return;
    updateShow();
    // A callback may replace the scene; keep this layer alive until the step is done.
    retain();
    if (m_pfnStep) m_pfnStep(m_nCurStep);
    if (m_nCurStep == m_nStepCount && m_pfnFinish) m_pfnFinish();
    release();
}

engine::ProgressTimer* addLoadingPictures(engine::Node* screen)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (engine::Sprite* background = engine::Sprite::create(files->fullPathForFilename("pic/lording-2.jpg"))) {
        background->setPosition(400, 240);
        screen->addChild(background, -1);
    }
    if (engine::Sprite* title = engine::Sprite::create(files->fullPathForFilename("pic/lording-1.png"))) {
        title->setPosition(400, 260);
        screen->addChild(title, 1);
    }
    engine::Sprite* ring = engine::Sprite::create(files->fullPathForFilename("pic/lording-3.png"));
    if (!ring) return nullptr;
    ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    ring->setPosition(400, 240);
    engine::ProgressTimer* progress = engine::ProgressTimer::create(ring);
    if (!progress) return nullptr;
    progress->setType(engine::ProgressTimerType::Radial);
    progress->setPosition(400, 240);
    progress->setVisible(true);
    screen->addChild(progress, 0);
    return progress;
}

void UILoaingGamingLayer::initShow()
{
    m_pProgress = addLoadingPictures(this);
}

void UILoaingGamingLayer::updateShow()
{
    // The cast avoids integer division: step 1 of 4 gives 25, not 0.
    if (m_pProgress && m_nStepCount > 0)
        m_pProgress->setPercentage(static_cast<float>(m_nCurStep) / m_nStepCount * 100.0f);
}

void UILoadingNextWaveEnemy::initShow()
{
    m_pPicture = engine::Sprite::createWithSpriteFrameName("tishikuang04.png");
    if (!m_pPicture) return;
    m_pPicture->setPosition(400, 240);
    addChild(m_pPicture, -1);
}
