// UIImageView: a layout picture from a frame or a picture file, optionally cut to a texture
// rectangle. Its content size is the picture's (or the rectangle's) size; the picture node
// sits at its centre. Not touch-enabled unless told.
#pragma once

#include "engine/UIWidget.h"

namespace engine {

class Sprite;
enum class TextureResType;

class UIImageView : public UIWidget {
public:
    ENGINE_CREATE_FUNC(UIImageView)

    bool init() override;

    // A missing frame or file leaves the image empty (logged once per name).
    void loadTexture(const std::string& name, TextureResType type);
    // The part of the picture to show: for a file in the picture's pixels (top-left
    // origin); for a frame relative to the frame's own rectangle.
    void setTextureRect(const Rect& rect);

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const;
    bool isFlipY() const;

    Node* getRenderedNode() override;
    void setContentSize(const Size& size) override;

private:
    Sprite* sprite_ = nullptr;  // child
    Vec2 frameOrigin_;          // origin of the loaded picture in its texture
    bool framed_ = false;       // a picture is loaded
};

} // namespace engine
