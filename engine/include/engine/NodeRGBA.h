// NodeRGBA: a node with its own colour and opacity, implementing RGBAProtocol with the
// cascade rules written there. Drawable nodes (sprites, colour layers, labels) derive from
// it and read getDisplayedColor() / getDisplayedOpacity() when they draw.
#pragma once

#include "engine/Node.h"
#include "engine/RGBAProtocol.h"

namespace engine {

class NodeRGBA : public Node, public RGBAProtocol {
public:
    ENGINE_CREATE_FUNC(NodeRGBA)

    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return realColor_; }
    const Color3B& getDisplayedColor() const override { return displayedColor_; }

    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return realOpacity_; }
    uint8_t getDisplayedOpacity() const override { return displayedOpacity_; }

    void setOpacityModifyRGB(bool modify) override { opacityModifyRGB_ = modify; }
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }

    bool isCascadeColorEnabled() const override { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled) override { cascadeColor_ = enabled; }
    bool isCascadeOpacityEnabled() const override { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled) override { cascadeOpacity_ = enabled; }

    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    // The colour to draw with: displayed colour, times the opacity when it modifies RGB,
    // and the displayed opacity as alpha.
    Color4B getDrawColor() const;

    // A child added under a cascading node takes the node's displayed values at once.
    using Node::addChild;
    void addChild(Node* child, int z, int tag) override;

protected:
    // The parent's displayed value when it cascades to this node, else white / 255.
    Color3B parentDisplayedColor() const;
    uint8_t parentDisplayedOpacity() const;

    Color3B realColor_;
    Color3B displayedColor_;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool opacityModifyRGB_ = false;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
};

} // namespace engine
