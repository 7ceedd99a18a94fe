// Layout layer: finds the widget under a touch, claims the touch for it, and keeps the
// widget (and itself) alive while the widget's listeners run.
#include "engine/UILayer.h"

#include "engine/Touch.h"
#include "engine/UILayoutReader.h"
#include "engine/UIWidget.h"

namespace engine {

// Ties each touch to one widget from its start to its end. ccTouchBegan() looks for the widget
// under the point and stores the pair in claims_ with a reference on both. Later events reach that
// same widget through passToClaimant(), wherever the touch has moved by then. An end or a cancel
// removes the claim, and onExit() cancels the presses that are still open.
UILayer* UILayer::createWithFile(const std::string& layoutPath)
{
    UIWidget* root = UILayoutReader::getInstance()->widgetFromJsonFile(layoutPath);
    if (!root) return nullptr;
    UILayer* layer = create();
    if (layer) layer->addWidget(root);
    return layer;
}

UILayer::UILayer()
{
    claims_.reserve(4);
}

UILayer::~UILayer()
{
    // Gives back the references ccTouchBegan() took for claims that are still open; no listener is
    // called from here.
    for (Claim& c : claims_) {
        c.touch->release();
        c.widget->release();
    }
}

bool UILayer::init()
{
    if (!Layer::init()) return false;
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void UILayer::addWidget(UIWidget* widget)
{
    // A widget that already has a parent is left where it is, so moving one here means detaching
    // it first.
    if (!widget || widget->getParent()) return;
    addChild(widget);
}

void UILayer::removeWidget(UIWidget* widget)
{
    if (widget && widget->getParent() == this) removeChild(widget, true);
}

UIWidget* UILayer::getRootWidget() const
{
    for (Node* child : getChildren()) {
        if (UIWidget* w = dynamic_cast<UIWidget*>(child)) return w;
    }
    return nullptr;
}

UIWidget* UILayer::getWidgetByName(const std::string& name) const
{
    for (Node* child : getChildren()) {
        UIWidget* w = dynamic_cast<UIWidget*>(child);
        if (w && w->getName() == name) return w;
        if (UIWidget* found = w ? w->getChildByName(name) : nullptr) return found;
    }
    return nullptr;
}

UIWidget* UILayer::targetFor(const Vec2& worldPoint) const
{
    // Later trees are drawn over earlier ones of the same z-order: ask them first.
    const std::vector<Node*>& children = getChildren();
    // Counts from size down to 1 and reads i - 1, because an unsigned counter tested with >= 0
    // would never stop.
    for (std::size_t i = children.size(); i > 0; --i) {
        UIWidget* tree = dynamic_cast<UIWidget*>(children[i - 1]);
        if (!tree) continue;
        if (UIWidget* hit = tree->findTouchTarget(worldPoint)) return hit;
    }
    return nullptr;
}

int UILayer::findClaim(const Touch* touch) const
{
    for (std::size_t i = 0; i < claims_.size(); ++i) {
        if (claims_[i].touch == touch) return static_cast<int>(i);
    }
    return -1;
}

void UILayer::dropClaim(int index)
{
    // Copied out because erase() moves later claims into this slot, and a reference would then
    // release the wrong pair. claims_ is already consistent when the releases run, which may
    // destroy the objects.
    Claim c = claims_[static_cast<std::size_t>(index)];
    claims_.erase(claims_.begin() + index);
    c.touch->release();
    c.widget->release();
}

bool UILayer::ccTouchBegan(Touch* touch, Event* event)
{
    (void)event;
    // Refusing a touch that is already claimed keeps at most one claim per touch, which
    // findClaim() relies on when it returns the first match.
    if (!touch || findClaim(touch) >= 0) return false;
    UIWidget* widget = targetFor(touch->getLocation());
    if (!widget) return false;
    touch->retain();
    widget->retain();
    claims_.push_back(Claim{touch, widget});
    retain();  // a listener may remove this layer
    widget->onTouchBegan(touch);
    release();
    return true;
}

void UILayer::passToClaimant(Touch* touch, void (UIWidget::*handler)(Touch*), bool endsClaim)
{
    const int i = findClaim(touch);
    if (i < 0) return;
    UIWidget* widget = claims_[static_cast<std::size_t>(i)].widget;
    retain();  // a listener may remove this layer or the widget
    // dropClaim() gives back the claim's own reference before the handler runs, so this second one
    // keeps the widget alive through the call.
    widget->retain();
    // Dropped before the handler so that a listener which makes the layer exit does not also get a
    // cancel for this touch from onExit().
    if (endsClaim) dropClaim(i);
    (widget->*handler)(touch);
    widget->release();
    release();
}

void UILayer::ccTouchMoved(Touch* touch, Event* event)
{
    (void)event;
    passToClaimant(touch, &UIWidget::onTouchMoved, false);
}

void UILayer::ccTouchEnded(Touch* touch, Event* event)
{
    (void)event;
    passToClaimant(touch, &UIWidget::onTouchEnded, true);
}

void UILayer::ccTouchCancelled(Touch* touch, Event* event)
{
    (void)event;
    passToClaimant(touch, &UIWidget::onTouchCancelled, true);
}

void UILayer::onExit()
{
    // The dispatcher forgets this layer's touches when it unregisters; end the presses.
    while (!claims_.empty()) {
        // Takes the last claim afresh each round instead of iterating, since the listener called
        // below may change claims_. The claim is dropped before that call, so the loop moves on
        // whatever the listener does.
        Claim c = claims_.back();
        c.widget->retain();
        Touch* touch = c.touch;
        touch->retain();
        dropClaim(static_cast<int>(claims_.size()) - 1);
        c.widget->onTouchCancelled(touch);
        touch->release();
        c.widget->release();
    }
    Layer::onExit();
}

} // namespace engine
