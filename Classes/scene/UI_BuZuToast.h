// UI_BuZuToast: "not enough coins" or "not enough diamonds"; closes on its button or by
// itself after three seconds, and takes every touch on the screen while it is open.
#pragma once

#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

class UI_BuZuToast : public UIBaseLayer, public BackKeyScreen {
public:
    static constexpr int kCoins = 0;
    static constexpr int kDiamonds = 1;
    static constexpr float kSecondsShown = 3.0f;

    ENGINE_CREATE_FUNC(UI_BuZuToast)
    bool init() override;
    engine::Node* backKeyButton() const override;
    void initData(int kind);
    int getKind() const { return m_nKind; }

private:
    int m_nKind = kCoins;
};
