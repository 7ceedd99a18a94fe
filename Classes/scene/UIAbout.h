// UIAbout: the about dialog of the main menu: a dimmed, popping-in panel with the credits
// picture and a close button. Modal: it takes every touch and hands it only to its layout's
// button, so nothing on the menu beneath is pressed through it.
#pragma once

#include "extension/advance/XUITouchDisLayer.h"
#include "scene/BackKey.h"

class UIAbout : public XUITouchDisLayer, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UIAbout)
    bool init() override;
    engine::Node* backKeyButton() const override;
};
