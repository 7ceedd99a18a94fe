// UI_WhetherBuy: the buy confirmation with the gun's two prices; its yes and return
// buttons call the store back with the dialog. It takes every touch on the screen.
#pragma once

#include <functional>

#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

class UI_WhetherBuy : public UIBaseLayer, public BackKeyScreen {
public:
    using Handler = std::function<void(UI_WhetherBuy*)>;
    static constexpr int kTutorialHintTag = 102;

    ENGINE_CREATE_FUNC(UI_WhetherBuy)
    bool init() override;
    engine::Node* backKeyButton() const override;
    void initLayer(engine::Ref* target, Handler yes, Handler no, int diamonds, int coins);
    // Fades out over 0.1 s and removes itself.
    void close();

private:
    Handler m_fYes;
    Handler m_fNo;
};
