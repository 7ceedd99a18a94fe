// Character-map label: glyph quads rebuilt when the text changes, moved to world space
// into a reused buffer when drawn.
#include "engine/LabelAtlas.h"

#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int glyphWidth,
                               int glyphHeight, int startChar)
{
    LabelAtlas* label = new (std::nothrow) LabelAtlas();
    if (label && label->initWithString(text, charMapFile, glyphWidth, glyphHeight, startChar)) {
        label->autorelease();
        return label;
    }
    // Reached before autorelease, so the label can be deleted directly; deleting null is harmless.
    delete label;
    return nullptr;
}

LabelAtlas::LabelAtlas() = default;

LabelAtlas::~LabelAtlas()
{
    safeRelease(texture_);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int glyphWidth,
                                int glyphHeight, int startChar)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) return false;  // the texture cache logged the file
    return initWithString(text, texture, glyphWidth, glyphHeight, startChar);
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* texture, int glyphWidth, int glyphHeight,
                                int startChar)
{
    if (!texture || glyphWidth <= 0 || glyphHeight <= 0) {
        assertLog("LabelAtlas::initWithString: no strip texture or an empty glyph size");
        return false;
    }
    // The label holds its own reference to the strip, which the destructor gives back.
    retainAssign(texture_, texture);
    glyphWidth_ = glyphWidth;
    glyphHeight_ = glyphHeight;
    startChar_ = startChar;
    // Integer division ignores a partial cell at the edge: a strip 100 pixels wide with 16-pixel
    // glyphs has 6 columns.
    glyphsPerRow_ = texture->getPixelsWide() / glyphWidth;
    glyphRows_ = texture->getPixelsHigh() / glyphHeight;
    if (texture->hasPremultipliedAlpha()) {
        blend_ = BlendFunc::alphaPremultiplied();
        // With premultiplied alpha the colour channels have to fade along with the opacity, or a
        // translucent label would look too bright.
        setOpacityModifyRGB(true);
    } else {
        blend_ = BlendFunc::alphaNonPremultiplied();
    }
    setAnchorPoint(Vec2(0, 0));
    // Assigned directly, because setString returns early on equal text and would then skip the
    // rebuild that a new texture or glyph size needs.
    text_ = text;
    rebuildGlyphs();
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    if (text == text_) return;
    text_ = text;
    rebuildGlyphs();
}

void LabelAtlas::rebuildGlyphs()
{
    glyphs_.clear();
    const float w = static_cast<float>(glyphWidth_);
    const float h = static_cast<float>(glyphHeight_);
    // Set before the early return and counted in bytes, so characters without a glyph still take
    // up width.
    setContentSize(Size(w * static_cast<float>(text_.size()), h));
    if (!texture_ || glyphsPerRow_ <= 0 || glyphRows_ <= 0) return;
    const float texW = static_cast<float>(texture_->getPixelsWide());
    const float texH = static_cast<float>(texture_->getPixelsHigh());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // The unsigned cast keeps bytes from 0x80 up positive. With startChar 48, the character
        // '7' (55) gives index 7.
        const int index = static_cast<unsigned char>(text_[i]) - startChar_;
        // A character outside the strip draws nothing but leaves a gap, since x comes from i and
        // not from the number of quads.
        if (index < 0 || index >= glyphsPerRow_ * glyphRows_) continue;
        // With 10 glyphs per row, index 23 is column 3 of row 2.
        const float col = static_cast<float>(index % glyphsPerRow_);
        const float row = static_cast<float>(index / glyphsPerRow_);
        const float u0 = col * w / texW, u1 = (col + 1) * w / texW;
        // Rows count down from the top of the image while positions go up from the baseline, so
        // the bottom corners take v1 and the top corners v0.
        const float v0 = row * h / texH, v1 = (row + 1) * h / texH;
        const float x = w * static_cast<float>(i);
        Quad q;
        q.bl.position = Vec2(x, 0);
        q.bl.texCoord = Vec2(u0, v1);
        q.br.position = Vec2(x + w, 0);
        q.br.texCoord = Vec2(u1, v1);
        q.tl.position = Vec2(x, h);
        q.tl.texCoord = Vec2(u0, v0);
        q.tr.position = Vec2(x + w, h);
        q.tr.texCoord = Vec2(u1, v0);
        glyphs_.push_back(q);
    }
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (glyphs_.empty() || !texture_) return;
    const Color4B color = getDrawColor();
    if (color.a == 0) return;
    // Resizing keeps the vector's capacity, so drawing text of a steady length does not allocate
    // each time.
    worldQuads_.resize(glyphs_.size());
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const Quad& src = glyphs_[i];
        Quad& dst = worldQuads_[i];
        // Carries over the texture coordinates. glyphs_ itself stays in local space, so moving the
        // label needs no rebuild.
        dst = src;
        dst.bl.position = nodeToWorld.apply(src.bl.position);
        dst.br.position = nodeToWorld.apply(src.br.position);
        dst.tl.position = nodeToWorld.apply(src.tl.position);
        dst.tr.position = nodeToWorld.apply(src.tr.position);
        // Colour is applied while drawing, so a change of colour or opacity needs no rebuild
        // either.
        dst.bl.color = dst.br.color = dst.tl.color = dst.tr.color = color;
    }
    renderer.drawQuads(texture_, blend_, worldQuads_.data(), static_cast<int>(worldQuads_.size()));
}

} // namespace engine
