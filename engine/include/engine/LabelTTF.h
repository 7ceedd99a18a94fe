// LabelTTF: a system-font label. UTF-8 text rendered through SDL_ttf into a texture of its
// own, re-rendered only when the text, font, size, box or alignment change (colour and
// opacity tint the quad, they never re-render).
//
// Fonts: "Arial", names without a bundled file and fonts that fail to open use the bundled
// Liberation Sans ("fonts/LiberationSans-Regular.ttf" through FileUtils; names containing
// "bold" use the bold face); a name ending in ".ttf"/".otf" is opened as an asset path
// first. When no font can be opened at all, that is logged once and labels draw nothing.
//
// Box: with a box (dimensions) the text wraps inside its width (at spaces, between CJK
// characters, and inside words that are wider than the box) and '\n' breaks lines; the
// label's size is the box; lines are aligned horizontally as asked and the block
// vertically (top by default); lines beyond the box's height are cut. A box width of 0
// means no wrapping, a box height of 0 means as high as the text. Without a box the label
// is as large as its text. Anchor (0.5, 0.5) by default.
#pragma once

#include "engine/NodeRGBA.h"
#include "engine/TextAlignment.h"

#include <string>

namespace engine {

class Texture2D;

class LabelTTF : public NodeRGBA {
public:
    ENGINE_CREATE_FUNC(LabelTTF)
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    LabelTTF();
    ~LabelTTF() override;
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::Left,
                        TextVAlignment vAlignment = TextVAlignment::Top);

    // Everything that shapes the text at once: renders once (layouts build labels so).
    void setTextProperties(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The rendered text (null for empty text or without a font).
    Texture2D* getTexture() const { return texture_; }
    // Lines of the last rendering.
    int getLineCount() const { return lineCount_; }
    // How often the text was rendered (diagnostics: changes only, never per frame).
    int getRenderCount() const { return renderCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void storeProperties(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    void render();

    std::string text_;
    std::string fontName_ = "Arial";
    float fontSize_ = 20.0f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Texture2D* texture_ = nullptr;  // retained
    int lineCount_ = 0;
    int renderCount_ = 0;
    bool ready_ = false;            // initialised: setters render from now on
};

} // namespace engine
