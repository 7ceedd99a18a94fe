// UILabel: a layout text label (see LabelTTF for fonts, wrapping and alignment). The widget's
// colour is the text colour; its content size is the label's (the box when it has one);
// the text node sits at its centre.
#pragma once

#include "engine/TextAlignment.h"
#include "engine/UIWidget.h"

namespace engine {

class LabelTTF;

class UILabel : public UIWidget {
public:
    ENGINE_CREATE_FUNC(UILabel)

    bool init() override;

    void setText(const std::string& text) override;
    // Text, font, size, box (0 x 0: none) and alignment at once: one rendering.
    void setTextProperties(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& box, TextHAlignment hAlignment, TextVAlignment vAlignment);
    const std::string& getStringValue() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    // Wrap inside this box (0 x 0: no box).
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);

    Node* getRenderedNode() override;
    LabelTTF* getLabel() const { return label_; }
    void setContentSize(const Size& size) override;

private:
    void followLabelSize();

    LabelTTF* label_ = nullptr;  // child
};

} // namespace engine
