/*
 * Keeps for each node a colour and opacity of its own and the displayed values, which are those
 * multiplied by what the parent hands down. A setter stores the own value, asks the parent for its
 * factor and updates the displayed value, which then travels down the tree through children that
 * implement RGBAProtocol. Children added later get the values on arrival, and drawing code reads
 * the result through getDrawColor.
 */
#include "engine/NodeRGBA.h"

namespace engine {

namespace {

// Treats 255 as 1.0 and rounds down: 255 leaves the other factor unchanged, while 128 times 128
// gives 16384 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255u);
}

} // namespace

Color3B NodeRGBA::parentDisplayedColor() const
{
    // A parent that has no colour, or does not cascade it, counts as white, the factor that
    // changes nothing.
    auto* parent = dynamic_cast<RGBAProtocol*>(getParent());
    if (parent && parent->isCascadeColorEnabled()) return parent->getDisplayedColor();
    return Color3B::white();
}

uint8_t NodeRGBA::parentDisplayedOpacity() const
{
    auto* parent = dynamic_cast<RGBAProtocol*>(getParent());
    if (parent && parent->isCascadeOpacityEnabled()) return parent->getDisplayedOpacity();
    return 255;
}

void NodeRGBA::setColor(const Color3B& color)
{
    realColor_ = color;
    updateDisplayedColor(parentDisplayedColor());
}

void NodeRGBA::setOpacity(uint8_t opacity)
{
    realOpacity_ = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void NodeRGBA::updateDisplayedColor(const Color3B& parentColor)
{
    displayedColor_ = Color3B(multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                              multiply(realColor_.b, parentColor.b));
    if (!cascadeColor_) return;
    for (Node* child : getChildren()) {
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedColor(displayedColor_);
    }
}

void NodeRGBA::updateDisplayedOpacity(uint8_t parentOpacity)
{
    displayedOpacity_ = multiply(realOpacity_, parentOpacity);
    if (!cascadeOpacity_) return;
    for (Node* child : getChildren()) {
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedOpacity(displayedOpacity_);
    }
}

void NodeRGBA::addChild(Node* child, int z, int tag)
{
    Node::addChild(child, z, tag);
    // The base call refuses some children, and a child's onEnter may already have detached it, so
    // only one that really hangs here takes over the values.
    if (!child || child->getParent() != this) return;
    auto* rgba = dynamic_cast<RGBAProtocol*>(child);
    if (!rgba) return;
    if (cascadeColor_) rgba->updateDisplayedColor(displayedColor_);
    if (cascadeOpacity_) rgba->updateDisplayedOpacity(displayedOpacity_);
}

Color4B NodeRGBA::getDrawColor() const
{
    if (!opacityModifyRGB_) return Color4B(displayedColor_, displayedOpacity_);
    // The colour channels are scaled by the opacity here, as premultiplied blending expects: red
    // 200 at opacity 128 becomes 100.
    return Color4B(multiply(displayedColor_.r, displayedOpacity_), multiply(displayedColor_.g, displayedOpacity_),
                   multiply(displayedColor_.b, displayedOpacity_), displayedOpacity_);
}

} // namespace engine
