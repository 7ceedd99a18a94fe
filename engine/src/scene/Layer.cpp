#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Layer::Layer()
{
    ignoreAnchorPointForPosition_ = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer()
{
    // Normally done on exit already; a layer destroyed while registered must not linger.
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool Layer::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    }
}

void Layer::setTouchPriority(int priority)
{
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    if (touchEnabled_ && isRunning()) {
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher()
{
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

bool Layer::ccTouchBegan(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
    return false;
}

void Layer::ccTouchMoved(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
}

void Layer::ccTouchEnded(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
}

void Layer::ccTouchCancelled(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
}

void Layer::onEnter()
{
    // Before the children: a parent layer is registered earlier than its child layers, so
    // among equal priorities the children (drawn on top) are offered touches first.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit()
{
    // Also drops a registration the layer made itself (for example on its transition's end).
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}

} // namespace engine
