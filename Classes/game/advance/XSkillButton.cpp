/*
 * Stacks three nodes made from one picture: a SpriteButton at the bottom, a radial sweep above it
 * and a ready picture on top. Control runs in a loop: setProgressRunAction disables the button and
 * starts the sweep, the sweep's end enables the button and calls the target, and a press calls the
 * target and starts the sweep again. Readiness is held only in the button's enable flag, which
 * isReady reads. init leaves the button disabled with no sweep running, so the owner has to call
 * setProgressRunAction once to enter the loop.
 */
#include "game/advance/XSkillButton.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionProgressTimer.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

XSkillButton* XSkillButton::create(float cdTime, engine::SpriteFrame* frame, engine::Ref* target,
                                   SEL_MenuHandler onClick, SEL_MenuHandler onCoolDownEnd)
{
    auto* button = new XSkillButton();
    if (button->init(cdTime, frame, target, onClick, onCoolDownEnd)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool XSkillButton::init(float cdTime, engine::SpriteFrame* frame, engine::Ref* target, SEL_MenuHandler onClick,
                        SEL_MenuHandler onCoolDownEnd)
{
    if (!engine::Node::init()) return false;
    if (cdTime < 0) engine::assertLog("XSkillButton::init: negative cool-down");
    if (!frame || !target || !onClick || !onCoolDownEnd) {
        engine::assertLog("XSkillButton::init: missing frame, target or callback");
        return false;
    }
    // Held as a plain pointer without a retain, so the target must outlive the last callback from
    // this button.
    m_pTarget = target;
    m_pfnClick = onClick;
    m_pfnCoolDownEnd = onCoolDownEnd;
    m_pButton = SpriteButton::createWithFrame(frame, nullptr, nullptr);
    m_pButton->setPosition(engine::Vec2(0, 0));
    m_pButton->setPressedUpHandler(this, menu_selector(XSkillButton::onBtnClickCallBack));
    addChild(m_pButton, -1);
    m_pButton->setEnable(false);
    m_pReadySprite = engine::Sprite::createWithSpriteFrame(frame);
    addChild(m_pReadySprite, 1);
    m_pReadySprite->setVisible(false);
    m_pCoolProgress = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrame(frame));
    m_pCoolProgress->setType(engine::ProgressTimerType::Radial);
    m_pCoolProgress->setPosition(engine::Vec2(0, 0));
    addChild(m_pCoolProgress, 0);
    m_pCoolProgress->setVisible(true);
    // A negative time was only logged above; creation goes on and the cool-down becomes 0.
    m_fCDTime = cdTime < 0 ? 0 : cdTime;
    return true;
}

bool XSkillButton::isReady() const
{
    return m_pButton && m_pButton->getEnable();
}

void XSkillButton::setProgressRunAction(float seconds)
{
    if (seconds < 0) {
        engine::assertLog("XSkillButton::setProgressRunAction: negative time");
        seconds = 0;
    }
    m_pButton->setEnable(false);
    m_pCoolProgress->setVisible(true);
    // Drops a sweep still under way; otherwise its end callback would run as well and the target
    // would be told twice.
    m_pCoolProgress->stopAllActions();
    m_pCoolProgress->runAction(engine::Sequence::create(
        {engine::ProgressTo::create(seconds, 100),
         engine::CallFuncN::create([this](engine::Node* node) { onProgressCoolDownCallBack(node); })}));
}

void XSkillButton::onProgressCoolDownCallBack(engine::Node*)
{
    m_pCoolProgress->setVisible(false);
    m_pReadySprite->setVisible(true);
    m_pButton->setEnable(true);
    if (m_pTarget && m_pfnCoolDownEnd) (m_pTarget->*m_pfnCoolDownEnd)(this);
}

void XSkillButton::onBtnClickCallBack(engine::Ref*)
{
    m_pCoolProgress->stopAllActions();
    m_pReadySprite->stopAllActions();
    m_pReadySprite->setScale(1.0f);
    m_pReadySprite->setVisible(false);
    // The target runs before the cool-down starts, so a setm_fCDTime call made in its handler
    // already counts for this press.
    if (m_pTarget && m_pfnClick) (m_pTarget->*m_pfnClick)(this);
    setProgressRunAction(m_fCDTime);
}
