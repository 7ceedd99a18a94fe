// XSkillButton: a battle skill's button with its cool-down clock. A radial sweep over the
// skill's picture fills while the skill cools down; when it is full the ready picture shows,
// the button takes presses and the target hears of it. A press tells the target and starts
// the next cool-down at once (also when the target ignores the press). The cool-down runs as
// an action, so it pauses with the battle scene.
#pragma once

#include "engine/Node.h"
#include "extension/advance/SpriteButton.h"

namespace engine {
class ProgressTimer;
class Sprite;
class SpriteFrame;
} // namespace engine

class XSkillButton : public engine::Node {
public:
    // Null (and an assertion line in the log) for a negative cool-down or a missing frame,
    // target or callback.
    static XSkillButton* create(float cdTime, engine::SpriteFrame* frame, engine::Ref* target,
                                SEL_MenuHandler onClick, SEL_MenuHandler onCoolDownEnd);
    virtual float getm_fCDTime() const { return m_fCDTime; }
    virtual void setm_fCDTime(float seconds) { m_fCDTime = seconds; }
    virtual bool init(float cdTime, engine::SpriteFrame* frame, engine::Ref* target, SEL_MenuHandler onClick,
                      SEL_MenuHandler onCoolDownEnd);

    // Starts a cool-down of `seconds` (0 ends the running one on the next frame).
    void setProgressRunAction(float seconds);
    void onBtnClickCallBack(engine::Ref* sender);
    void onProgressCoolDownCallBack(engine::Node* node);

    SpriteButton* getButton() const { return m_pButton; }
    engine::Sprite* getReadySprite() const { return m_pReadySprite; }
    engine::ProgressTimer* getCoolProgress() const { return m_pCoolProgress; }
    bool isReady() const;

private:
    float m_fCDTime = 0;
    SpriteButton* m_pButton = nullptr;           // child
    engine::Sprite* m_pReadySprite = nullptr;    // child
    engine::Ref* m_pTarget = nullptr;            // not owned
    SEL_MenuHandler m_pfnClick = nullptr;
    SEL_MenuHandler m_pfnCoolDownEnd = nullptr;
    engine::ProgressTimer* m_pCoolProgress = nullptr;  // child
};
