// UIDailyTaskLayer: the panel of today's five tasks: what each asks, how far it is, its
// reward and a collect button that pays a finished task once. Modal, and opened over other
// modal screens, so it takes touches before them.
#pragma once

#include "extension/advance/TouchBlockingLayer.h"
#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

class UIDailyTaskLayer : public TouchBlockingLayer<UIBaseLayer, -129>, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UIDailyTaskLayer)
    bool init() override;
    engine::Node* backKeyButton() const override;
    void updateLayer();
    void onGetPressed(int slot);
};
