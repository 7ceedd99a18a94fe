// UISetDialog: the settings dialog of the main menu: the aim mode, effects and music
// switches and a back button.
#pragma once

#include "scene/SoundSwitchesDialog.h"
#include "scene/BackKey.h"

class UISetDialog : public SoundSwitchesDialog, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UISetDialog)
    bool init() override;
    engine::Node* backKeyButton() const override;

    void onBackPressed(engine::Ref* sender);
    SpriteButton* getBackButton() const { return m_pBackButton; }

protected:
    const char* controlModePicture(int mode) const override;

private:
    SpriteButton* m_pBackButton = nullptr;  // child
};
