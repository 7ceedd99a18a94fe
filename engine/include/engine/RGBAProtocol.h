// RGBAProtocol: the colour and opacity interface of drawable nodes. Actions (fades, tints)
// and callers find it with dynamic_cast<RGBAProtocol*>(node); a node without it keeps its
// looks. Game classes implement it too.
//
// Colour and opacity are the node's own values; the displayed values are what it shows
// after combining with its parent's displayed values. Cascading is off by default: a node
// then shows its own values, and changing a container's opacity changes nothing on screen.
// With cascading on, a node passes its displayed colour / opacity down to the children
// that implement this interface (displayed = own x parent's displayed / 255).
#pragma once

#include <cstdint>

#include "engine/Color.h"

namespace engine {

class RGBAProtocol {
public:
    virtual ~RGBAProtocol() = default;

    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    virtual const Color3B& getDisplayedColor() const = 0;

    virtual void setOpacity(uint8_t opacity) = 0;
    virtual uint8_t getOpacity() const = 0;
    virtual uint8_t getDisplayedOpacity() const = 0;

    // With opacity-modifies-RGB the colour is multiplied by the opacity when drawn
    // (premultiplied alpha).
    virtual void setOpacityModifyRGB(bool modify) = 0;
    virtual bool isOpacityModifyRGB() const = 0;

    virtual bool isCascadeColorEnabled() const = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual bool isCascadeOpacityEnabled() const = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;

    // Called by the parent (or by the node itself) when the parent's displayed value changed.
    virtual void updateDisplayedColor(const Color3B& parentColor) = 0;
    virtual void updateDisplayedOpacity(uint8_t parentOpacity) = 0;
};

} // namespace engine
