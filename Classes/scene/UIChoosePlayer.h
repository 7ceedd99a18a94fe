// UIChoosePlayer: the player panel of the store: the soldier's level and its progress, and
// the way to the player upgrade dialog. It takes every touch on the screen while open.
#pragma once

#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

class UIChoosePlayer : public UIBaseLayer, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UIChoosePlayer)
    bool init() override;
    engine::Node* backKeyButton() const override;
};
