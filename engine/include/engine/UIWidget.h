// UIWidget: the base of every widget of a UI layout (panels, pictures, buttons, labels).
// A widget is a node with a name, a colour and opacity, and touch flags. Hit tests are in
// world space on the widget's content rectangle and ignore visibility: a hidden widget
// that is touch-enabled and enabled still takes taps. The layout layer (UILayer) finds the
// front-most such widget under a touch and drives its press through onTouch*; listeners
// hear about it. Plain engine nodes may be added as children of any widget.
#pragma once

#include "engine/NodeRGBA.h"

#include <functional>
#include <string>

namespace engine {

class Touch;

enum class TouchEventType { Began, Moved, Ended, Canceled };

class UIWidget : public NodeRGBA {
public:
    ENGINE_CREATE_FUNC(UIWidget)

    using TouchEventListener = std::function<void(UIWidget* sender, TouchEventType type)>;
    using ReleaseListener = std::function<void(UIWidget* sender)>;

    bool init() override;

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Whether touches on this widget are taken (buttons: on by default; others: off).
    virtual void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches (a touch on it passes on); buttons also show
    // their disabled picture.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The look only: a widget that is not bright shows its disabled picture.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // True while a touch that began on the widget is held inside it.
    bool isHighlighted() const { return highlighted_; }

    // The world point lies in the content rectangle (edges included). Visibility is ignored.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // The front-most widget of this subtree (this one included) that is touch-enabled,
    // enabled and hit by the point; null when none. Clipping panels hide the parts of
    // their subtree outside their rectangle.
    UIWidget* findTouchTarget(const Vec2& worldPoint);

    // The first widget with the name anywhere below this one (depth first, in child order,
    // through plain nodes too); null when none.
    UIWidget* getChildByName(const std::string& name) const;

    // Text widgets (UILabel, UILabelAtlas) show the text; other widgets ignore it. Lets the
    // game fill a "label_*" widget whichever kind the layout made it.
    virtual void setText(const std::string& text) { (void)text; }

    // The node that shows the widget's picture or text (a button's sprite, a label's text
    // node), for world positions, anchor and size; the widget itself when it has none.
    virtual Node* getRenderedNode() { return this; }

    // One listener of each kind; setting one replaces the previous one (null removes it).
    void addTouchEventListener(TouchEventListener listener) { touchListener_ = std::move(listener); }
    // Called when a press that began on the widget is released inside it.
    void addReleaseListener(ReleaseListener listener) { releaseListener_ = std::move(listener); }

    // Press handling, driven by the layout layer for the touch it claimed for this widget.
    virtual void onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

    // Colour and opacity also tint the rendered node.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    // Clipping panels say so (hit tests and drawing stop at their rectangle).
    virtual bool isClippingEnabled() const { return false; }

protected:
    // The press state changed (buttons swap pictures and zoom).
    virtual void onHighlightChanged() {}
    // Enabled or bright changed (buttons show their disabled picture).
    virtual void onLookChanged() {}
    // Pushes the displayed colour and opacity to the rendered node.
    void applyColorToRenderedNode();

private:
    void setHighlighted(bool highlighted);
    void fire(TouchEventType type);

    std::string name_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    TouchEventListener touchListener_;
    ReleaseListener releaseListener_;
};

} // namespace engine
