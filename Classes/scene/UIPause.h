// UIPause: the pause dialog of a battle: continue, leave (after a question), and the aim
// mode, effects and music switches. The HUD pauses the battle before opening it.
#pragma once

#include "scene/SoundSwitchesDialog.h"
#include "scene/BackKey.h"

class UIPause : public SoundSwitchesDialog, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UIPause)
    bool init() override;
    engine::Node* backKeyButton() const override;

    void onContinuePressed(engine::Ref* sender);
    void onLeavePressed(engine::Ref* sender);

    SpriteButton* getContinueButton() const { return m_pContinueButton; }
    SpriteButton* getLeaveButton() const { return m_pLeaveButton; }

protected:
    const char* controlModePicture(int mode) const override;

private:
    SpriteButton* m_pContinueButton = nullptr;  // child
    SpriteButton* m_pLeaveButton = nullptr;     // child
};
