// UILabelAtlas: a layout label drawn from a digit strip (see LabelAtlas). Its content size
// follows the text (length x glyph size); the label node sits at its lower-left corner.
#pragma once

#include "engine/UIWidget.h"

namespace engine {

class LabelAtlas;

class UILabelAtlas : public UIWidget {
public:
    ENGINE_CREATE_FUNC(UILabelAtlas)

    bool init() override;

    // Loads the strip; false (and nothing shown) when the strip file cannot be loaded.
    bool setProperty(const std::string& text, const std::string& charMapFile, int glyphWidth, int glyphHeight,
                     const std::string& startChar);
    bool setProperty(const std::string& text, const std::string& charMapFile, int glyphWidth, int glyphHeight,
                     int startChar);
    // Shows the text (the game writes numbers as decimal text). Same text: no work.
    void setStringValue(const std::string& text);
    const std::string& getStringValue() const { return text_; }
    void setText(const std::string& text) override { setStringValue(text); }

    Node* getRenderedNode() override;
    LabelAtlas* getLabel() const { return label_; }

private:
    LabelAtlas* label_ = nullptr;  // child, null until a strip is loaded
    std::string text_;
};

} // namespace engine
