/*
 * Sets up a node that holds a reference to one texture and expects its child sprites to use it.
 * Both create functions return an autoreleased node, or null when the texture is missing or init
 * fails.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity)
{
    SpriteBatchNode* batch = new (std::nothrow) SpriteBatchNode();
    if (batch && batch->initWithFile(file, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity)
{
    SpriteBatchNode* batch = new (std::nothrow) SpriteBatchNode();
    if (batch && batch->initWithTexture(texture, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

SpriteBatchNode::~SpriteBatchNode()
{
    safeRelease(texture_);
}

// A file that failed to load arrives here as a null texture and makes init fail. A capacity of 0
// selects the default.
bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity)
{
    if (!texture || !Node::init()) return false;
    capacity_ = capacity == 0 ? kDefaultCapacity : capacity;
    setTexture(texture);
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& file, unsigned int capacity)
{
    return initWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

// The blend function is reset on every call, so a custom one must be set again afterwards.
void SpriteBatchNode::setTexture(Texture2D* texture)
{
    retainAssign(texture_, texture);
    blendFunc_ = texture && texture->hasPremultipliedAlpha() ? BlendFunc::alphaPremultiplied()
                                                             : BlendFunc::alphaNonPremultiplied();
}

void SpriteBatchNode::addChild(Node* child, int z, int tag)
{
    // Sprites without a texture and nodes of other types pass without a message. A mismatch is
    // reported, but the child is still added once assertLog returns.
    if (auto* sprite = dynamic_cast<Sprite*>(child)) {
        if (sprite->getTexture() && sprite->getTexture() != texture_)
            assertLog("SpriteBatchNode::addChild: sprite uses another texture");
    }
    Node::addChild(child, z, tag);
}

} // namespace engine
