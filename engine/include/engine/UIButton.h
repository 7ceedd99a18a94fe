// UIButton: a layout button with normal, pressed and disabled pictures (frames or files).
// Touch-enabled by default; a press that is released inside fires the release listener.
// Disabled (setEnabled(false)) it takes no touches and shows the disabled picture; not
// bright (setBright(false)) it only shows the disabled picture. With the pressed action on,
// the picture zooms to 1.1 while pressed and back to 1.0 when let go (0.05 s each; the
// widget's own scale is left to the game's actions).
// Its content size is the normal picture's size; the picture node sits at its centre.
#pragma once

#include "engine/UIWidget.h"

namespace engine {

class Sprite;
class SpriteFrame;
enum class TextureResType;

class UIButton : public UIWidget {
public:
    ENGINE_CREATE_FUNC(UIButton)
    static constexpr float kPressedZoom = 1.1f;
    static constexpr float kZoomDuration = 0.05f;

    UIButton();
    ~UIButton() override;
    bool init() override;

    // Empty names keep "no picture" for that state (the normal picture is shown instead).
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type);
    void loadTextureNormal(const std::string& name, TextureResType type);
    void loadTexturePressed(const std::string& name, TextureResType type);
    void loadTextureDisabled(const std::string& name, TextureResType type);

    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const;
    bool isFlipY() const;

    // The picture node (for world position, anchor and size).
    Node* getRenderedNode() override;
    // Clean-up stops a zoom half-way: the picture goes back to its normal scale.
    void cleanup() override;
    // Keeps the picture at the centre of the new size.
    void setContentSize(const Size& size) override;
    // The frame on show now (normal, pressed or disabled); null when it has none.
    SpriteFrame* getShownFrame() const;

protected:
    void onHighlightChanged() override;
    void onLookChanged() override;

private:
    void setFrame(SpriteFrame*& slot, const std::string& name, TextureResType type);
    void refreshPicture();

    Sprite* sprite_ = nullptr;  // child
    SpriteFrame* normal_ = nullptr;    // retained
    SpriteFrame* pressed_ = nullptr;   // retained
    SpriteFrame* disabled_ = nullptr;  // retained
    SpriteFrame* shown_ = nullptr;
    bool pressedActionEnabled_ = false;
};

} // namespace engine
