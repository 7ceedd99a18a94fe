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

bool keyBefore(const SortKey& a, const SortKey& b)
{
    if (a.z != b.z) return a.z < b.z;
    return a.arrival < b.arrival;
}

// Movers whose depth drifts a little each frame come in nearly sorted: an insertion sort
// handles them in about one pass. Keys with many steps down (depths jumping anywhere), or
// an insertion sort running past its budget of shifts, get a full sort instead. Keys
// (z, arrival) are unique, so both give the same order.
void sortKeys(std::vector<SortKey>& keys)
{
    std::size_t stepsDown = 0;
    for (std::size_t i = 1; i < keys.size(); ++i) stepsDown += keyBefore(keys[i], keys[i - 1]) ? 1 : 0;
    if (stepsDown == 0) return;
    if (stepsDown * 16 > keys.size()) {
        std::sort(keys.begin(), keys.end(), keyBefore);
        return;
    }
    std::size_t budget = 8 * keys.size() + 64;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const SortKey key = keys[i];
        std::size_t j = i;
        for (; j > 0 && keyBefore(key, keys[j - 1]); --j) {
            keys[j] = keys[j - 1];
            if (--budget == 0) {
                keys[j - 1] = key;
                std::sort(keys.begin(), keys.end(), keyBefore);
                return;
            }
        }
        keys[j] = key;
    }
}

// A running child leaving its parent exits. A parent amid its own exit or entry is not
// running, yet its running children still need the onExit that matches their onEnter
// (the start of the exit reached them with the parent's, if at all).
void exitRemovedChild(const Node* parent, Node* child)
{
    if (!child->isRunning()) return;
    if (parent->isRunning()) child->onExitTransitionDidStart();
    child->onExit();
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
        if (!child) continue;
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
    // Gaps are closed before the list would grow, so a steady turnover (bullets fired and
    // spent in frames that are never drawn) keeps its storage. This comes before the new
    // arrival: the sort counts every arrival up to now as placed.
    if (holes_ > 0 && children_.size() == children_.capacity()) sortAllChildren();
    child->retain();
    child->tag_ = tag;
    child->zOrder_ = z;
    child->orderOfArrival_ = ++g_nextArrival;
    child->parent_ = this;
    // Appending at or above the last z-order keeps a sorted list sorted.
    if (!children_.empty() && (!children_.back() || z < children_.back()->zOrder_)) childrenUnsorted_ = true;
    child->slotInParent_ = children_.size();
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

void Node::sortAllChildren() const
{
    if (!childrenUnsorted_ && holes_ == 0) return;
    // The children that kept their place since the last sort are still in order: close the
    // gaps among them and take out the ones that moved or arrived since (all of them later
    // arrivals, so they go after their equals), sort those, and merge them in from the back.
    // The key buffer is kept, so a steady frame allocates nothing.
    static std::vector<SortKey> moved;  // main thread only; shared by all nodes
    moved.clear();
    const std::size_t count = children_.size();
    std::size_t kept = 0;
    std::size_t firstChanged = count;
    for (std::size_t i = 0; i < count; ++i) {
        Node* child = children_[i];
        if (child && (!childrenUnsorted_ || child->orderOfArrival_ <= sortedArrival_)) {
            children_[kept++] = child;
            continue;
        }
        if (firstChanged == count) firstChanged = i;
        if (child) moved.push_back({child->zOrder_, child->orderOfArrival_, child});
    }
    sortKeys(moved);
    children_.resize(kept + moved.size());  // only ever shrinks
    std::size_t stay = kept, out = children_.size();
    for (std::size_t next = moved.size(); next > 0;) {
        if (stay > 0 && children_[stay - 1]->zOrder_ > moved[next - 1].z) children_[--out] = children_[--stay];
        else children_[--out] = moved[--next].node;
    }
    // Slots below both the first gap or mover and the merge's lowest write kept their child.
    for (std::size_t i = std::min(firstChanged, out); i < children_.size(); ++i) children_[i]->slotInParent_ = i;
    holes_ = 0;
    childrenUnsorted_ = false;
    sortedArrival_ = g_nextArrival;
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
    childrenUnsorted_ = true;
}

bool Node::holdsChild(const Node* child) const
{
    return child->parent_ == this && child->slotInParent_ < children_.size() &&
           children_[child->slotInParent_] == child;
}

void Node::detachChild(Node* child, bool cleanup)
{
    child->retain();  // alive through its exit call-backs
    exitRemovedChild(this, child);
    if (cleanup) child->cleanup();
    // The call-backs may have changed the list (or removed the child already).
    if (holdsChild(child)) {
        // The last slot goes at once; any other becomes a gap until the next sort, so the
        // order of the others stays exact without shifting them.
        if (child->slotInParent_ + 1 == children_.size()) {
            children_.pop_back();
        } else {
            children_[child->slotInParent_] = nullptr;
            ++holes_;
        }
        child->parent_ = nullptr;
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || !holdsChild(child)) return;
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
    holes_ = 0;
    for (Node* child : detached) {
        if (!child) continue;
        exitRemovedChild(this, child);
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
    // By index, skipping gaps: a child's call-back may add children here (this loop enters
    // them) or remove siblings; the other life-cycle walks below go the same way.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (Node* child = children_[i]) child->onEnter();
    resumeSchedulerAndActions();
    running_ = true;
}

void Node::onEnterTransitionDidFinish()
{
    transitionFinished_ = true;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (Node* child = children_[i]) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (Node* child = children_[i]) child->onExitTransitionDidStart();
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (Node* child = children_[i]) child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    scheduler()->unscheduleAllForTarget(this);
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (Node* child = children_[i]) child->cleanup();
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
    // A child's drawing may remove siblings, leaving gaps.
    std::size_t i = 0;
    for (; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (!child) continue;
        if (child->zOrder_ >= 0) break;
        child->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < children_.size(); ++i)
        if (Node* child = children_[i]) child->visit(renderer, nodeToWorld);
}

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    (void)renderer;
    (void)nodeToWorld;
}

} // namespace engine
