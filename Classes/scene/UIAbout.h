// UIAbout: the about dialog of the main menu: a dimmed, popping-in panel with the credits
// picture and a close button.
#pragma once

#include "extension/advance/UIBaseLayer.h"

class UIAbout : public UIBaseLayer {
public:
    ENGINE_CREATE_FUNC(UIAbout)
    bool init() override;
};
