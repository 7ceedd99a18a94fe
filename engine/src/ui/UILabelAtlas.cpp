// Digit-strip widget: a LabelAtlas child whose size the widget follows.
#include "engine/UILabelAtlas.h"

#include "engine/LabelAtlas.h"

namespace engine {

// Shows text with glyphs taken from a strip picture. setProperty() makes a new child label on each
// call, while setStringValue() only changes the text of the present one. Without a label the text
// is still remembered in text_, and getRenderedNode() gives the widget itself.
bool UILabelAtlas::init()
{
    if (!UIWidget::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    return true;
}

bool UILabelAtlas::setProperty(const std::string& text, const std::string& charMapFile, int glyphWidth,
                               int glyphHeight, const std::string& startChar)
{
    // The cast keeps bytes above 127 positive: 0xE9 gives 233 even where char is signed.
    const int start = startChar.empty() ? '0' : static_cast<unsigned char>(startChar[0]);
    return setProperty(text, charMapFile, glyphWidth, glyphHeight, start);
}

bool UILabelAtlas::setProperty(const std::string& text, const std::string& charMapFile, int glyphWidth,
                               int glyphHeight, int startChar)
{
    text_ = text;
    // No strip name (a layout's refused one) is no picture, already logged by the reader.
    LabelAtlas* label =
        charMapFile.empty() ? nullptr : LabelAtlas::create(text, charMapFile, glyphWidth, glyphHeight, startChar);
    // The old label goes even if no new one could be made, so a failed call never leaves the
    // former picture showing.
    if (label_) {
        removeChild(label_, true);
        label_ = nullptr;
    }
    if (!label) {
        // Reserves the room the text would fill, one glyph per byte: "125" with 20 by 30 glyphs
        // gives 60 by 30.
        setContentSize(Size(static_cast<float>(glyphWidth * static_cast<int>(text.size())),
                            static_cast<float>(glyphHeight)));
        return false;
    }
    label_ = label;
    label_->setAnchorPoint(Vec2(0, 0));
    label_->setPosition(Vec2(0, 0));
    addChild(label_);
    setContentSize(label_->getContentSize());
    applyColorToRenderedNode();
    return true;
}

void UILabelAtlas::setStringValue(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    if (!label_) return;
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

Node* UILabelAtlas::getRenderedNode()
{
    return label_ ? static_cast<Node*>(label_) : this;
}

} // namespace engine
