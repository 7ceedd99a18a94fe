// For the fuzz targets that play input: an application whose one scene holds a layer that
// takes every touch.
#pragma once

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace fuzzfiles {

class TouchLayerApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
};

} // namespace fuzzfiles
