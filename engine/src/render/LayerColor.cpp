/*
 * Draws a rectangle of one colour, the size of the window unless a size is given. Colour and
 * opacity are each kept twice: the real value as set, and the displayed one, which is the real
 * value multiplied by what the parent passes down. The setters store the real value and recompute
 * the displayed one, which goes on to the children when cascading is on. draw uses the displayed
 * values only.
 */
#include "engine/LayerColor.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

namespace {

LayerColor* makeLayer(const Color4B& color, float width, float height)
{
    LayerColor* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    // Reached with null when the allocation failed, which delete accepts, or with a layer whose
    // init failed.
    delete layer;
    return nullptr;
}

} // namespace

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size win = Director::getInstance()->getWinSize();
    return makeLayer(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return makeLayer(color, width, height);
}

bool LayerColor::init()
{
    // Fully transparent black, which draw skips under the default blend function until an opacity
    // is set.
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    // Real and displayed values start out equal; a parent's tint enters only through the update
    // methods.
    realColor_ = displayedColor_ = Color3B(color.r, color.g, color.b);
    realOpacity_ = displayedOpacity_ = color.a;
    // The colour is stored without being multiplied by its alpha, so the blend function has to do
    // that.
    blendFunc_ = BlendFunc::alphaNonPremultiplied();
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, contentSize_.height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(contentSize_.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

Color3B LayerColor::parentColor() const
{
    auto* parent = dynamic_cast<RGBAProtocol*>(getParent());
    // White is the neutral factor, used without a parent, for a parent without colour support and
    // for one that does not cascade. The opacity counterpart is 255.
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : Color3B::white();
}

uint8_t LayerColor::parentOpacity() const
{
    auto* parent = dynamic_cast<RGBAProtocol*>(getParent());
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}

void LayerColor::setColor(const Color3B& color)
{
    realColor_ = color;
    // The parent's current colour is fetched here, so a change on the child alone keeps the tint
    // it inherits.
    updateDisplayedColor(parentColor());
}

void LayerColor::setOpacity(uint8_t opacity)
{
    realOpacity_ = opacity;
    updateDisplayedOpacity(parentOpacity());
}

void LayerColor::updateDisplayedColor(const Color3B& p)
{
    // The products are computed as int and cannot overflow the byte before the division, which
    // rounds down: 200 under a parent value of 128 gives 25600 / 255 = 100.
    displayedColor_ = Color3B(static_cast<uint8_t>(realColor_.r * p.r / 255),
                              static_cast<uint8_t>(realColor_.g * p.g / 255),
                              static_cast<uint8_t>(realColor_.b * p.b / 255));
    if (!cascadeColor_) return;
    // Children receive the displayed colour, not the real one, so tints multiply down through the
    // tree.
    for (Node* child : getChildren())
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedColor(displayedColor_);
}

void LayerColor::updateDisplayedOpacity(uint8_t p)
{
    // Half on half gives a quarter: 128 * 128 / 255 = 64. A parent value of 255 leaves the opacity
    // unchanged.
    displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * p / 255);
    if (!cascadeOpacity_) return;
    for (Node* child : getChildren())
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child)) rgba->updateDisplayedOpacity(displayedOpacity_);
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m)
{
    if (contentSize_.width <= 0 || contentSize_.height <= 0) return;
    // Zero opacity alone is not enough to skip: with another blend function, such as an additive
    // one that ignores alpha, the quad could still change the picture.
    if (displayedOpacity_ == 0 && blendFunc_ == BlendFunc::alphaNonPremultiplied()) return;  // invisible
    const Color4B color(displayedColor_, displayedOpacity_);
    Quad quad;
    // Each corner is transformed on its own, so a rotated or skewed layer keeps its true shape.
    quad.bl.position = m.apply(Vec2(0, 0));
    quad.br.position = m.apply(Vec2(contentSize_.width, 0));
    quad.tl.position = m.apply(Vec2(0, contentSize_.height));
    quad.tr.position = m.apply(Vec2(contentSize_.width, contentSize_.height));
    quad.bl.color = quad.br.color = quad.tl.color = quad.tr.color = color;
    renderer.drawQuad(nullptr, blendFunc_, quad);
}

} // namespace engine
