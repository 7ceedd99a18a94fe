// XUITouchDisLayer: a modal screen built from a UI layout (a UIBaseLayer). While it is in
// the scene, enabled and its ancestors are visible (its own visibility does not count), it
// takes every touch on the screen at priority -128, before every other handler, and hands
// it only to the buttons in its forward list.
#pragma once

#include "extension/advance/TouchBlockingLayer.h"
#include "extension/advance/UIBaseLayer.h"

class XUITouchDisLayer : public TouchBlockingLayer<UIBaseLayer, -128> {
public:
    ENGINE_CREATE_FUNC(XUITouchDisLayer)
};
