/*
 * A node sized to the window, with a centred anchor that its position ignores.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene()
{
    ignoreAnchorPointForPosition_ = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Scene::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
