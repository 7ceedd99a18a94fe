// UIMainMenuLayer: the title screen: story start (straight into the first battle on the very
// first start), endless mode once earned, settings, sign-in, achievements, about, more games
// and exit.
#pragma once

#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

namespace engine {
class Scene;
} // namespace engine

class UIMainMenuLayer : public UIBaseLayer, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UIMainMenuLayer)
    static engine::Scene* scene();
    bool init() override;
    engine::Node* backKeyButton() const override;

    void onStartPressed();
    void onEndlessPressed();
    void onCheckPressed();
    void onAchievementPressed();
    void onAboutPressed();
    void onMoreGamesPressed();
    void onExitPressed();
};
