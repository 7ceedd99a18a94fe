// Text widget: a LabelTTF child centred in the widget, whose size the widget follows.
#include "engine/UILabel.h"

#include "engine/LabelTTF.h"

namespace engine {

// Forwards text, font and alignment to the child label. Setters that can change the extent of the
// text then call followLabelSize(), which copies the label's content size to the widget, and
// setContentSize() in turn moves the label to the new middle. The alignment setters leave the size
// alone. init() has to succeed first, because the text and font methods use label_ without a null
// test.
bool UILabel::init()
{
    if (!UIWidget::init()) return false;
    label_ = LabelTTF::create("", "Arial", 20.0f);
    if (!label_) return false;
    addChild(label_);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    followLabelSize();
    return true;
}

void UILabel::followLabelSize()
{
    setContentSize(label_->getContentSize());
}

// The null test lets this run before init() has made the label. The position is half of each side,
// so a 120 by 30 widget puts its label at (60, 15).
void UILabel::setContentSize(const Size& size)
{
    UIWidget::setContentSize(size);
    if (label_) label_->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void UILabel::setText(const std::string& text)
{
    label_->setString(text);
    followLabelSize();
}

void UILabel::setTextProperties(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& box, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    label_->setTextProperties(text, fontName, fontSize, box, hAlignment, vAlignment);
    followLabelSize();
}

const std::string& UILabel::getStringValue() const
{
    return label_->getString();
}

void UILabel::setFontName(const std::string& name)
{
    label_->setFontName(name);
    followLabelSize();
}

const std::string& UILabel::getFontName() const
{
    return label_->getFontName();
}

void UILabel::setFontSize(float size)
{
    label_->setFontSize(size);
    followLabelSize();
}

float UILabel::getFontSize() const
{
    return label_->getFontSize();
}

void UILabel::setTextAreaSize(const Size& size)
{
    label_->setDimensions(size);
    followLabelSize();
}

void UILabel::setTextHorizontalAlignment(TextHAlignment alignment)
{
    label_->setHorizontalAlignment(alignment);
}

void UILabel::setTextVerticalAlignment(TextVAlignment alignment)
{
    label_->setVerticalAlignment(alignment);
}

Node* UILabel::getRenderedNode()
{
    return label_;
}

} // namespace engine
