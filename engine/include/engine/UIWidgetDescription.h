// UIWidgetDescription: a parsed UI layout as plain data (no nodes), the form the layout
// reader caches by path and builds widget trees from. engine/src/ui/LAYOUT_FORMAT.md
// describes the file it comes from.
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/TextAlignment.h"

#include <string>
#include <vector>

namespace engine {

enum class WidgetKind { Widget, Panel, ImageView, Button, LabelAtlas, Label };

// Where a picture comes from: a frame of the frame registry or a picture file.
enum class TextureResType { File, Frame };

struct PictureDescription {
    bool present = false;
    TextureResType type = TextureResType::Frame;
    std::string name;
};

struct WidgetDescription {
    WidgetKind kind = WidgetKind::Widget;
    std::string name;
    int tag = -1;
    Vec2 position;
    bool hasAnchor = false;       // false: the kind's default anchor
    Vec2 anchor;
    bool hasSize = false;
    Size size;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;
    bool visible = true;
    bool touchEnabled = false;
    int zOrder = 0;
    Color3B color = Color3B::white();
    uint8_t opacity = 255;

    // ImageView
    PictureDescription image;
    bool hasRect = false;
    Rect rect;
    bool flipX = false, flipY = false;

    // Button
    PictureDescription normal, pressed, disabled;
    bool pressedZoom = false;
    bool enabled = true;
    bool bright = true;

    // LabelAtlas
    std::string charMap;
    Size glyphSize;
    int startChar = '0';

    // LabelAtlas and Label
    std::string text;

    // Label
    std::string font = "Arial";
    float fontSize = 20.0f;
    bool hasBox = false;
    Size box;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;

    // Panel
    bool hasBackgroundColor = false;
    Color3B backgroundColor = Color3B::white();
    uint8_t backgroundOpacity = 255;
    PictureDescription backgroundImage;
    bool clipping = false;

    std::vector<WidgetDescription> children;
};

struct LayoutDescription {
    Size designSize{800.0f, 480.0f};
    std::vector<std::string> atlases;
    WidgetDescription root;
    int widgetCount = 0;
};

} // namespace engine
