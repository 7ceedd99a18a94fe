// GameFailLayer: the failed dialog of a story battle: revive (free while the run's revives
// last, then for 2 diamonds), replay the level, or go back to the gun store. Built from the
// battle side's prebuilt layout "UI/Game_fail/Game_fail.ExportJson" (or the file).
#pragma once

#include "extension/advance/XUITouchDisLayer.h"
#include "scene/BackKey.h"

class GameFailLayer : public XUITouchDisLayer, public BackKeyScreen {
public:
    static constexpr int kLayoutCacheKey = 5;
    static constexpr int kReviveDiamonds = 2;

    ENGINE_CREATE_FUNC(GameFailLayer)
    bool init() override;
    engine::Node* backKeyButton() const override;
    void update(float dt) override;

    // False when nothing is left to pay with (the dialog then stays).
    bool onRevivePressed();
    void onReplayPressed();
    void onReturnPressed();
    bool isClosing() const { return m_bClosing; }

private:
    void refresh();
    void close();

    bool m_bClosing = false;
};
