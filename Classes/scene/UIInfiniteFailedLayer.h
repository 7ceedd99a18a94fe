// UIInfiniteFailedLayer: the result screen of an endless battle. It pays at once for the
// waves reached (100 coins a wave, a diamond every five waves), saves, shows the figures,
// and both of its buttons go to the gun store.
#pragma once

#include "extension/advance/XUITouchDisLayer.h"
#include "scene/BackKey.h"

class UIInfiniteFailedLayer : public XUITouchDisLayer, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UIInfiniteFailedLayer)
    bool init() override;
    engine::Node* backKeyButton() const override;

    static int coinsForWaves(int waves) { return waves > 0 ? waves * 100 : 0; }
    static int diamondsForWaves(int waves) { return waves > 0 ? waves / 5 : 0; }

    void onLeavePressed();
    bool isClosing() const { return m_bClosing; }

private:
    bool m_bClosing = false;
};
