// UIChoosePlayerUpdate: the player upgrade dialog: the five hero attributes of the current
// level as bars and texts, the price of the next level and the button that buys it. Opened
// over the store screen; it takes every touch on the screen while open.
#pragma once

#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

class UIChoosePlayerUpdate : public UIBaseLayer, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UIChoosePlayerUpdate)
    bool init() override;
    engine::Node* backKeyButton() const override;
    void updateLayer();
    void onUpdatePressed();

private:
    // Full-scale value and bar scale of each attribute, in bar order: bullet damage,
    // defence, critical hits, dodge, moving speed.
    float m_aFullScale[5] = {};
    float m_aBarScale[5] = {};
};
