// UILayer: the layout layer, a touch-handling layer that holds one widget tree (usually
// loaded from a layout file). It is a targeted, swallowing touch handler: a touch that
// begins on a touch-enabled, enabled widget (front-most first, hidden widgets included) is
// claimed and drives that widget's press; any other touch is declined and goes on to the
// handlers after it. So a modal layout blocks what lies below by giving itself a
// touch-enabled background panel.
//
// Priority: kDefaultTouchPriority (0), so layout buttons come before the game's sprite
// buttons (2) and the battle HUD's sticks (3), and after the modal touch blockers (-99,
// -128), which therefore block layouts below them. Blockers may also call the touch
// call-backs directly (forward lists).
#pragma once

#include "engine/Layer.h"

#include <string>
#include <vector>

namespace engine {

class UIWidget;

class UILayer : public Layer {
public:
    static constexpr int kDefaultTouchPriority = 0;

    ENGINE_CREATE_FUNC(UILayer)
    // A layer holding the layout of the file; null (logged, naming the file) when the file
    // is missing or refused.
    static UILayer* createWithFile(const std::string& layoutPath);

    UILayer();
    ~UILayer() override;
    bool init() override;

    // Puts a widget tree into the layer (a root at the origin); several may be added.
    void addWidget(UIWidget* widget);
    void removeWidget(UIWidget* widget);
    // The first widget tree in drawing order, or null.
    UIWidget* getRootWidget() const;
    // The first widget with the name in any tree of the layer; null when none.
    UIWidget* getWidgetByName(const std::string& name) const;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    // Touches currently held on widgets of this layer.
    int claimedTouchCount() const { return static_cast<int>(claims_.size()); }

private:
    struct Claim {
        Touch* touch;      // retained
        UIWidget* widget;  // retained
    };
    UIWidget* targetFor(const Vec2& worldPoint) const;
    int findClaim(const Touch* touch) const;
    void dropClaim(int index);
    // Hands the touch to the widget that claimed it (nothing when none did), keeping the
    // layer and the widget alive around the call; endsClaim forgets the claim first.
    void passToClaimant(Touch* touch, void (UIWidget::*handler)(Touch*), bool endsClaim);

    std::vector<Claim> claims_;
};

} // namespace engine
