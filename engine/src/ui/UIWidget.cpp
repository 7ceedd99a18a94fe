// Widget base: names, flags, world-space hit tests, press state and listeners.
#include "engine/UIWidget.h"

#include "engine/RGBAProtocol.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// Front to back: children drawn over the node (z >= 0) from the last one, then the node,
// then the children drawn under it (z < 0) from the last one.
UIWidget* findTarget(Node* node, const Vec2& p)
{
    // A node that is no widget cannot be the target itself, but its children are still searched.
    UIWidget* widget = dynamic_cast<UIWidget*>(node);
    // A miss on a clipping widget rules out its whole subtree, since nothing outside the box is
    // shown. Without clipping, children may stick out of the box and are searched even when the
    // widget itself is missed.
    if (widget && widget->isClippingEnabled() && !widget->hitTest(p)) return nullptr;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = children.size();
    // Relies on the children being sorted by z-order: this loop stops at the first negative z and
    // the last loop goes on from the same index. With children at -1, 0 and 2 the order is 2, 0,
    // the node itself, then -1.
    for (; i > 0 && children[i - 1]->getZOrder() >= 0; --i) {
        if (UIWidget* hit = findTarget(children[i - 1], p)) return hit;
    }
    if (widget && widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(p)) return widget;
    for (; i > 0; --i) {
        if (UIWidget* hit = findTarget(children[i - 1], p)) return hit;
    }
    return nullptr;
}

// Searches depth first: a child, then its subtree, then the next sibling. When a name occurs twice
// the first in that order wins, and the starting node is not tested.
UIWidget* findByName(const Node* node, const std::string& name)
{
    for (Node* child : node->getChildren()) {
        UIWidget* widget = dynamic_cast<UIWidget*>(child);
        if (widget && widget->getName() == name) return widget;
        if (UIWidget* found = findByName(child, name)) return found;
    }
    return nullptr;
}

} // namespace

bool UIWidget::init()
{
    return NodeRGBA::init();
}

void UIWidget::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Cleared directly and not through setHighlighted(), so onLookChanged() below is the one
    // notification for both changes.
    if (!enabled) highlighted_ = false;
    onLookChanged();
}

void UIWidget::setBright(bool bright)
{
    if (bright_ == bright) return;
    bright_ = bright;
    onLookChanged();
}

bool UIWidget::hitTest(const Vec2& worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local);
}

UIWidget* UIWidget::findTouchTarget(const Vec2& worldPoint)
{
    return findTarget(this, worldPoint);
}

UIWidget* UIWidget::getChildByName(const std::string& name) const
{
    return findByName(this, name);
}

void UIWidget::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onHighlightChanged();
}

void UIWidget::fire(TouchEventType type)
{
    // The listener runs from a local slot (a swap, no allocation), so it may replace or
    // clear itself; it is put back afterwards unless a new one was set meanwhile.
    if (touchListener_) {
        TouchEventListener running;
        running.swap(touchListener_);
        running(this, type);
        if (!touchListener_) touchListener_.swap(running);
    }
    // A release counts just for Ended, and the touch listener has already run by then.
    if (type == TouchEventType::Ended && releaseListener_) {
        ReleaseListener running;
        running.swap(releaseListener_);
        running(this);
        if (!releaseListener_) releaseListener_.swap(running);
    }
}

void UIWidget::onTouchBegan(Touch* touch)
{
    (void)touch;
    setHighlighted(true);
    fire(TouchEventType::Began);
}

void UIWidget::onTouchMoved(Touch* touch)
{
    // The pressed look follows the finger: it goes when the touch leaves the box and comes back
    // when it returns.
    setHighlighted(hitTest(touch->getLocation()));
    fire(TouchEventType::Moved);
}

void UIWidget::onTouchEnded(Touch* touch)
{
    // A touch lifted outside the box is reported as Canceled, so dragging off the widget avoids
    // the release listener.
    const bool inside = hitTest(touch->getLocation());
    setHighlighted(false);
    fire(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void UIWidget::onTouchCancelled(Touch* touch)
{
    (void)touch;
    setHighlighted(false);
    fire(TouchEventType::Canceled);
}

void UIWidget::applyColorToRenderedNode()
{
    // A widget that is its own rendered node already has the colour, and calling setColor() on it
    // would lead straight back here.
    Node* rendered = getRenderedNode();
    if (rendered == this || !rendered) return;
    if (RGBAProtocol* rgba = dynamic_cast<RGBAProtocol*>(rendered)) {
        rgba->setColor(displayedColor_);
        rgba->setOpacity(displayedOpacity_);
    }
}

void UIWidget::setColor(const Color3B& color)
{
    // The base call comes first because applyColorToRenderedNode() copies the displayed colour,
    // which would otherwise still be the old one. The three methods below keep the same order.
    NodeRGBA::setColor(color);
    applyColorToRenderedNode();
}

void UIWidget::setOpacity(uint8_t opacity)
{
    NodeRGBA::setOpacity(opacity);
    applyColorToRenderedNode();
}

void UIWidget::updateDisplayedColor(const Color3B& parentColor)
{
    NodeRGBA::updateDisplayedColor(parentColor);
    applyColorToRenderedNode();
}

void UIWidget::updateDisplayedOpacity(uint8_t parentOpacity)
{
    NodeRGBA::updateDisplayedOpacity(parentOpacity);
    applyColorToRenderedNode();
}

} // namespace engine
