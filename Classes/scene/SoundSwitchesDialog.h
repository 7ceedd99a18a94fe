// SoundSwitchesDialog: what the pause dialog and the settings dialog share: the aim-mode
// button, the effects and music buttons with their "off" marks, and the refresh that shows
// the switches as they are. Each change is kept for the next run (PlayerSettings).
#pragma once

#include "engine/Geometry.h"
#include "extension/advance/SpriteButton.h"
#include "extension/advance/TouchDisableLayer.h"

namespace engine {
class Sprite;
} // namespace engine

class SoundSwitchesDialog : public TouchDisableLayer {
public:
    bool init() override;

    // Shows the aim mode's picture and the marks of the switches that are off.
    void updateView();

    void onControlModePressed(engine::Ref* sender);
    void onEffectsPressed(engine::Ref* sender);
    void onMusicPressed(engine::Ref* sender);

    SpriteButton* getControlModeButton() const { return m_pControlModeButton; }
    SpriteButton* getEffectsButton() const { return m_pEffectsButton; }
    SpriteButton* getMusicButton() const { return m_pMusicButton; }
    engine::Sprite* getEffectsOffMark() const { return m_pEffectsOffMark; }
    engine::Sprite* getMusicOffMark() const { return m_pMusicOffMark; }

protected:
    // The picture of the aim-mode button for a mode (the two dialogs show them reversed).
    virtual const char* controlModePicture(int mode) const = 0;
    // The background and the three switches at the dialog's own places.
    void addSwitches(const engine::Vec2& controlMode, const engine::Vec2& effects, const engine::Vec2& music);
    // The top-most ancestor: the battle scene or the menu scene the dialog is on.
    engine::Node* sceneRoot();

    SpriteButton* m_pControlModeButton = nullptr;  // child
    engine::Sprite* m_pEffectsOffMark = nullptr;   // child of the effects button
    engine::Sprite* m_pMusicOffMark = nullptr;     // child of the music button
    SpriteButton* m_pEffectsButton = nullptr;      // child
    SpriteButton* m_pMusicButton = nullptr;        // child
};
