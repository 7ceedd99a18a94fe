#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// One counter for the whole graph: later arrivals sort after earlier ones.
uint64_t g_nextArrival = 0;

struct SortKey {
    int z;
    uint64_t arrival;
    Node* node;
};

bool drawsBefore(const Node* a, const Node* b)
{
    if (a->getZOrder() != b->getZOrder()) return a->getZOrder() < b->getZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

Scheduler* scheduler()
{
    return Director::getInstance()->getScheduler();
}

ActionManager* actionManager()
{
    return Director::getInstance()->getActionManager();
}

} // namespace

Node::Node() = default;

Node::~Node()
{
    scheduler()->unscheduleAllForTarget(this);
    actionManager()->removeAllActionsFromTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    safeRelease(userObject_);
}

bool Node::init()
{
    return true;
}

// --- place ----------------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    anchorPoint_ = anchor;
    anchorPointInPoints_ = Vec2(contentSize_.width * anchor.x, contentSize_.height * anchor.y);
    transformDirty_ = true;
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    transformDirty_ = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchorPointForPosition_ = ignore;
    transformDirty_ = true;
}

void Node::setScale(float scale)
{
    scaleX_ = scale;
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX)
{
    scaleX_ = scaleX;
    transformDirty_ = true;
}

void Node::setScaleY(float scaleY)
{
    scaleY_ = scaleY;
    transformDirty_ = true;
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::setVisible(bool visible)
{
    visible_ = visible;
}

void Node::setZOrder(int z)
{
    if (parent_) {
        parent_->reorderChild(this, z);
    } else if (z != zOrder_) {
        zOrder_ = z;
        orderOfArrival_ = ++g_nextArrival;
    }
}

void Node::setUserObject(Ref* object)
{
    retainAssign(userObject_, object);
}

// --- children -------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    if (!child) {
        assertLog("Node::addChild: child is null");
        return;
    }
    addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int z)
{
    if (!child) {
        assertLog("Node::addChild: child is null");
        return;
    }
    addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag)
{
    if (!child) {
        assertLog("Node::addChild: child is null");
        return;
    }
    if (child->parent_) {
        assertLog("Node::addChild: child already has a parent");
        return;
    }
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            assertLog("Node::addChild: a node cannot be its own descendant");
            return;
        }
    }
    child->retain();
    child->tag_ = tag;
    child->zOrder_ = z;
    child->orderOfArrival_ = ++g_nextArrival;
    child->parent_ = this;
    // Appending at or above the last z-order keeps a sorted list sorted.
    if (!children_.empty() && z < children_.back()->zOrder_) markChildrenUnsorted();
    children_.push_back(child);
    if (running_) {
        child->onEnter();
        // Inside a scene whose entering transition still runs, the child finishes entering
        // together with the scene.
        if (running_ && transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const
{
    sortAllChildren();
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const
{
    sortAllChildren();
    return children_;
}

void Node::markChildrenUnsorted()
{
    childrenUnsorted_ = true;
    ++reorderCount_;
}

void Node::sortAllChildren() const
{
    if (!childrenUnsorted_) return;
    childrenUnsorted_ = false;
    // A few moved nodes: insertion sort, linear on a nearly sorted list. Many: sort copies
    // of the keys, which sit side by side in memory, and write the order back. Keys
    // (z, arrival) are unique, so both give the same order. The key buffer is kept, so a
    // steady frame allocates nothing.
    if (reorderCount_ <= 8) {
        for (std::size_t i = 1; i < children_.size(); ++i) {
            Node* node = children_[i];
            std::size_t j = i;
            while (j > 0 && drawsBefore(node, children_[j - 1])) {
                children_[j] = children_[j - 1];
                --j;
            }
            children_[j] = node;
        }
    } else {
        static std::vector<SortKey> keys;  // main thread only; shared by all nodes
        keys.clear();
        for (Node* child : children_) keys.push_back({child->zOrder_, child->orderOfArrival_, child});
        std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            if (a.z != b.z) return a.z < b.z;
            return a.arrival < b.arrival;
        });
        for (std::size_t i = 0; i < keys.size(); ++i) children_[i] = keys[i].node;
    }
    reorderCount_ = 0;
}

void Node::reorderChild(Node* child, int z)
{
    if (!child || child->parent_ != this) {
        assertLog("Node::reorderChild: not a child of this node");
        return;
    }
    if (child->zOrder_ == z) return;
    child->zOrder_ = z;
    child->orderOfArrival_ = ++g_nextArrival;
    markChildrenUnsorted();
}

void Node::detachChild(Node* child, bool cleanup)
{
    child->retain();  // alive through its exit call-backs
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The call-backs may have changed the list (or removed the child already).
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end() && child->parent_ == this) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->parent_ != this) return;
    if (std::find(children_.begin(), children_.end(), child) == children_.end()) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (child) {
        removeChild(child, cleanup);
    } else {
        logAt(LogLevel::Debug, "Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    if (children_.empty()) return;
    // Take the whole list out first: call-backs that remove children then find nothing.
    // The buffer is handed back afterwards, so frame-by-frame rebuilding allocates nothing.
    std::vector<Node*> detached;
    detached.swap(children_);
    childrenUnsorted_ = false;
    reorderCount_ = 0;
    for (Node* child : detached) {
        if (running_ && child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
    detached.clear();
    if (children_.empty()) children_.swap(detached);
}

// --- life cycle -----------------------------------------------------------------------

void Node::onEnter()
{
    transitionFinished_ = false;
    sortAllChildren();
    // By index: a child's onEnter may add children here (they are entered by this loop).
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
    resumeSchedulerAndActions();
    running_ = true;
}

void Node::onEnterTransitionDidFinish()
{
    transitionFinished_ = true;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    scheduler()->unscheduleAllForTarget(this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- time -----------------------------------------------------------------------------

void Node::update(float dt)
{
    (void)dt;
}

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler()->scheduleUpdateForTarget(this, priority, paused_);
}

void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdateForTarget(this);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    scheduler()->scheduleSelector(selector, this, interval, repeat, delay, paused_);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    scheduler()->unscheduleSelector(selector, this);
}

void Node::unscheduleAllSelectors()
{
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions()
{
    paused_ = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    paused_ = false;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

Action* Node::runAction(Action* action)
{
    if (!action) {
        assertLog("Node::runAction: action is null");
        return nullptr;
    }
    actionManager()->addAction(action, this, paused_);
    return action;
}

void Node::stopAllActions()
{
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager()->getActionByTag(tag, const_cast<Node*>(this));
}

int Node::getNumberOfRunningActions() const
{
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- spaces ---------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const
{
    if (!transformDirty_) return transform_;
    float x = position_.x;
    float y = position_.y;
    if (ignoreAnchorPointForPosition_) {
        x += anchorPointInPoints_.x;
        y += anchorPointInPoints_.y;
    }
    float c = 1.0f;
    float s = 0.0f;
    if (rotation_ != 0.0f) {
        // Clockwise degrees are negative radians in a y-up space.
        float radians = -rotation_ / kRadiansToDegrees;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    const float ax = anchorPointInPoints_.x;
    const float ay = anchorPointInPoints_.y;
    if (ax != 0.0f || ay != 0.0f) {
        // Put the anchor at (x, y) after scaling and rotating about it.
        x += c * -ax * scaleX_ + -s * -ay * scaleY_;
        y += s * -ax * scaleX_ + c * -ay * scaleY_;
    }
    transform_ = AffineTransform::make(c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y);
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::parentToNodeTransform() const
{
    return nodeToParentTransform().inverted();
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    if (!touch) return Vec2();
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    if (!touch) return Vec2();
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// --- drawing --------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!visible_) return;
    const AffineTransform nodeToWorld = parentToWorld.after(nodeToParentTransform());
    sortAllChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    (void)renderer;
    (void)nodeToWorld;
}

} // namespace engine
