// LayerColor: a layer filled with one RGBA colour (modal dims, the white start-up screen,
// invisible hosts of sliding views). It draws one plain quad over its content rectangle.
// Its opacity is the colour's alpha; by default it covers the window.
#pragma once

#include "engine/BlendProtocol.h"
#include "engine/Layer.h"
#include "engine/RGBAProtocol.h"

namespace engine {

class LayerColor : public Layer, public RGBAProtocol, public BlendProtocol {
public:
    ENGINE_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    // RGBAProtocol (cascading off by default, as for every node).
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return realColor_; }
    const Color3B& getDisplayedColor() const override { return displayedColor_; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return realOpacity_; }
    uint8_t getDisplayedOpacity() const override { return displayedOpacity_; }
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    bool isCascadeColorEnabled() const override { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled) override { cascadeColor_ = enabled; }
    bool isCascadeOpacityEnabled() const override { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled) override { cascadeOpacity_ = enabled; }
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    void setBlendFunc(const BlendFunc& blendFunc) override { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Color3B parentColor() const;
    uint8_t parentOpacity() const;

    Color3B realColor_{255, 255, 255};
    Color3B displayedColor_{255, 255, 255};
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;
    BlendFunc blendFunc_;
};

} // namespace engine
