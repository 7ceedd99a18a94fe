// System-font label: renders through the font cache and the rasteriser into its own
// texture whenever a property that shapes the text changes.
#include "engine/LabelTTF.h"

#include "FontCache.h"
#include "TextRasterizer.h"

#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <cmath>

namespace engine {

namespace {

// Stores a new value; false when the field held it already (nothing to draw again).
template <typename T>
bool changeTo(T& field, const T& value)
{
    // An exact comparison, for floats too, so the smallest difference in size counts as a change.
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    // An empty Size means no box: render then takes the label's size from the picture.
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment)
{
    return create(text, fontName, fontSize, dimensions, hAlignment, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    LabelTTF* label = new (std::nothrow) LabelTTF();
    if (label && label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    // A label that failed to initialise was not autoreleased, so it is deleted here.
    delete label;
    return nullptr;
}

LabelTTF::LabelTTF() = default;

LabelTTF::~LabelTTF()
{
    safeRelease(texture_);
}

bool LabelTTF::init()
{
    return initWithString("", "Arial", 20.0f);
}

// Stores without drawing, so that callers can change several properties for the price of one
// render.
void LabelTTF::storeProperties(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!NodeRGBA::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    storeProperties(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    // Must be set before render, which does nothing while it is false. Setters called before that
    // point just store their values.
    ready_ = true;
    render();
    return true;
}

void LabelTTF::setTextProperties(const std::string& text, const std::string& fontName, float fontSize,
                                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    // Each render rasterises the text and makes a new texture, so an update that changes nothing
    // stops here.
    if (text == text_ && fontName == fontName_ && fontSize == fontSize_ && dimensions == dimensions_ &&
        hAlignment == hAlignment_ && vAlignment == vAlignment_)
        return;
    storeProperties(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    render();
}

void LabelTTF::setString(const std::string& text)
{
    if (changeTo(text_, text)) render();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    if (changeTo(fontName_, fontName)) render();
}

void LabelTTF::setFontSize(float fontSize)
{
    if (changeTo(fontSize_, fontSize)) render();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    if (changeTo(dimensions_, dimensions)) render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment)
{
    if (changeTo(hAlignment_, alignment)) render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment)
{
    if (changeTo(vAlignment_, alignment)) render();
}

void LabelTTF::render()
{
    if (!ready_) return;
    // Counts the renders that got past the ready check, including those that end without a
    // texture.
    ++renderCount_;
    safeRelease(texture_);
    // Reset first, so a missing font or a failed rasterisation reports no lines instead of the
    // previous count.
    lineCount_ = 0;
    // Fonts open at whole pixel sizes: 19.5 becomes 20. The cache then limits the value to 1 to
    // 512.
    const int pixelSize = static_cast<int>(std::lround(fontSize_));
    // Asked for anew each time and not kept, because FontCache::purge may close the font between
    // renders.
    TTF_Font* font = FontCache::instance().fontFor(fontName_, pixelSize);
    RasterizedText picture;
    if (font && rasterizeText(font, text_, dimensions_, hAlignment_, vAlignment_, picture)) {
        lineCount_ = picture.lineCount;
        // An empty picture gets no texture, and draw then returns at once.
        if (picture.width > 0 && picture.height > 0) {
            texture_ = Texture2D::createWithRGBA(picture.rgba.data(), picture.width, picture.height, false);
            // The label's own reference, given back by the next render or the destructor.
            if (texture_) texture_->retain();
        }
    }
    // Runs even when nothing was drawn, so a label with a box keeps its layout size without a
    // font. Width and height are decided separately: dimensions of 200 by 0 with a picture 48 high
    // give 200 by 48.
    Size size(static_cast<float>(picture.width), static_cast<float>(picture.height));
    if (dimensions_.width > 0) size.width = dimensions_.width;
    if (dimensions_.height > 0) size.height = dimensions_.height;
    setContentSize(size);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!texture_) return;
    const Color4B color = getDrawColor();
    if (color.a == 0) return;
    // The quad takes its size from the texture, not from the content size, so one texel covers one
    // local unit and the text is not stretched.
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    // With a box the picture is the box; without one it is the text, sized as the label.
    Quad q;
    q.bl.position = nodeToWorld.apply(Vec2(0, 0));
    q.br.position = nodeToWorld.apply(Vec2(w, 0));
    q.tl.position = nodeToWorld.apply(Vec2(0, h));
    q.tr.position = nodeToWorld.apply(Vec2(w, h));
    // The picture's first row is its top, so the bottom corners take v = 1 and the top corners v =
    // 0.
    q.bl.texCoord = Vec2(0, 1);
    q.br.texCoord = Vec2(1, 1);
    q.tl.texCoord = Vec2(0, 0);
    q.tr.texCoord = Vec2(1, 0);
    // The colour tints the quad at draw time, which is why changing it or the opacity does not
    // call render.
    q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
    renderer.drawQuad(texture_, BlendFunc::alphaNonPremultiplied(), q);
}

} // namespace engine
