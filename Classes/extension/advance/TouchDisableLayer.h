// TouchDisableLayer: the base of the game's modal dialogs. While it is in the scene, enabled
// and its ancestors are visible (its own visibility does not count), it takes every touch
// on the screen at priority -99 and hands it only to the buttons in its forward list.
#pragma once

#include "engine/Layer.h"
#include "extension/advance/TouchBlockingLayer.h"

class TouchDisableLayer : public TouchBlockingLayer<engine::Layer, -99> {
public:
    ENGINE_CREATE_FUNC(TouchDisableLayer)
};
