// LabelAtlas: a character-map label. Text is drawn from a strip picture of equal glyphs for
// consecutive character codes (glyph index = code - start character, row after row when the
// strip has several rows); characters outside the strip keep their place and draw nothing.
// Content size = text length x glyph size; anchor (0, 0). All glyphs go out as one batch.
// Setting the text it already shows costs nothing, so counters may set it every frame.
#pragma once

#include "engine/Color.h"
#include "engine/NodeRGBA.h"
#include "engine/Renderer.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

class LabelAtlas : public NodeRGBA {
public:
    ENGINE_CREATE_FUNC(LabelAtlas)
    // A label showing `text` from the strip file (through the texture cache); null, with
    // one log line naming the file, when the strip cannot be loaded.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int glyphWidth,
                              int glyphHeight, int startChar);

    LabelAtlas();
    ~LabelAtlas() override;

    virtual bool initWithString(const std::string& text, const std::string& charMapFile, int glyphWidth,
                                int glyphHeight, int startChar);
    // The same with a texture already loaded.
    virtual bool initWithString(const std::string& text, Texture2D* texture, int glyphWidth, int glyphHeight,
                                int startChar);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    Texture2D* getTexture() const { return texture_; }
    Size getGlyphSize() const { return Size(static_cast<float>(glyphWidth_), static_cast<float>(glyphHeight_)); }
    int getStartChar() const { return startChar_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The glyph quads in the label's own space (colour unset), one per drawn character.
    const std::vector<Quad>& getGlyphQuads() const { return glyphs_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void rebuildGlyphs();

    std::string text_;
    Texture2D* texture_ = nullptr;  // retained
    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    int startChar_ = 0;
    int glyphsPerRow_ = 0;
    int glyphRows_ = 0;
    BlendFunc blend_;
    std::vector<Quad> glyphs_;
    std::vector<Quad> worldQuads_;  // reused by draw()
};

} // namespace engine
