// StrengthNotice: the modal notice that there is not enough strength for a story battle,
// with one close button; it takes every touch on the screen while it is open.
#pragma once

#include "extension/advance/TouchDisableLayer.h"
#include "scene/BackKey.h"

class SpriteButton;

class StrengthNotice : public TouchDisableLayer, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(StrengthNotice)
    bool init() override;
    engine::Node* backKeyButton() const override;

    SpriteButton* getCloseButton() const { return m_pCloseButton; }
    void onClosePressed(engine::Ref* sender);

private:
    SpriteButton* m_pCloseButton = nullptr;  // child
};
