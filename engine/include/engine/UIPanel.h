// UIPanel: a layout container (also called a layout) with an optional background colour
// and background picture stretched over its rectangle, and optional clipping: with
// clipping on, its children are drawn only inside its rectangle (through the renderer's
// clip, as the axis-aligned box of the rectangle in world space) and touches outside it do
// not reach them. Lists that scroll inside a viewport live in clipping panels.
// The background is drawn with the panel itself: over children with a negative z-order,
// under the others.
#pragma once

#include "engine/UIWidget.h"

namespace engine {

class Sprite;
enum class TextureResType;

class UIPanel : public UIWidget {
public:
    ENGINE_CREATE_FUNC(UIPanel)

    UIPanel();
    ~UIPanel() override;

    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorOpacity(uint8_t opacity);
    void setBackGroundColorEnabled(bool enabled) { colorEnabled_ = enabled; }
    bool isBackGroundColorEnabled() const { return colorEnabled_; }
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    // A missing picture leaves no background picture (logged once per name).
    void setBackGroundImage(const std::string& name, TextureResType type);
    void removeBackGroundImage();

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Color3B backgroundColor_ = Color3B::white();
    uint8_t backgroundOpacity_ = 255;
    bool colorEnabled_ = false;
    bool clipping_ = false;
    Sprite* backgroundImage_ = nullptr;  // retained, drawn by draw(), not a child
};

} // namespace engine
