// SpriteBatchNode: a node whose children are sprites of one texture (an atlas). It behaves
// as an ordinary parent (z-order, tags, removal, transforms); drawing its sprites in order
// puts their quads into one run on its texture, which the renderer sends as one draw call
// as long as the sprites keep the batch's blend function.
#pragma once

#include "engine/BlendProtocol.h"
#include "engine/Node.h"

#include <string>

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node, public BlendProtocol {
public:
    static constexpr unsigned int kDefaultCapacity = 29;

    // Null (logged by the texture cache) when the picture cannot be loaded.
    static SpriteBatchNode* create(const std::string& file, unsigned int capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = kDefaultCapacity);

    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* texture, unsigned int capacity);
    bool initWithFile(const std::string& file, unsigned int capacity);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    // The initial capacity asked for (the batch grows as needed).
    unsigned int getCapacity() const { return capacity_; }

    void setBlendFunc(const BlendFunc& blendFunc) override { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }

    // A sprite of another texture is a mistake in the atlas wiring: it is reported
    // ("Assert failed: SpriteBatchNode::addChild: sprite uses another texture") and still
    // added, so it shows (in its own draw call).
    using Node::addChild;
    void addChild(Node* child, int z, int tag) override;

private:
    Texture2D* texture_ = nullptr;  // retained
    unsigned int capacity_ = kDefaultCapacity;
    BlendFunc blendFunc_;
};

} // namespace engine
