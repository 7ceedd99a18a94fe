#include "scene/BackKey.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/Transition.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace backkey {
namespace {

// The frame and scene of the last tap (the scene only tells one director's frames from the next's).
uint64_t lastPressFrame = std::numeric_limits<uint64_t>::max();
const engine::Scene* lastPressScene = nullptr;

// The last BackKeyScreen of the visible tree under `node` in drawing order (children below
// zero, the node, then the others), which is the one drawn on top.
BackKeyScreen* topScreen(engine::Node* node, BackKeyScreen* top)
{
    if (!node->isVisible()) return top;
    const std::vector<engine::Node*>& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) top = topScreen(children[i], top);
    if (auto* screen = dynamic_cast<BackKeyScreen*>(node)) top = screen;
    for (; i < children.size(); ++i) top = topScreen(children[i], top);
    return top;
}

bool shownOnScreen(const engine::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

} // namespace

bool press()
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    engine::TouchDispatcher* touches = director->getTouchDispatcher();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || director->getNextScene() ||
        !touches->isDispatchEvents())
        return false;
    if (director->getTotalFrames() == lastPressFrame && scene == lastPressScene) return false;
    BackKeyScreen* screen = topScreen(scene, nullptr);
    engine::Node* button = screen ? screen->backKeyButton() : nullptr;
    if (!button || !button->isRunning() || !shownOnScreen(button)) return false;
    lastPressFrame = director->getTotalFrames();
    lastPressScene = scene;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    touches->dispatchTouch(kTouchId, engine::TouchPhase::Began, centre);
    touches->dispatchTouch(kTouchId, engine::TouchPhase::Ended, centre);
    return true;
}

} // namespace backkey
