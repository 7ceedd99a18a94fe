// Node: the element of the scene graph. A node has a place (position, anchor, content size,
// signed scale, clockwise rotation), a z-order among its siblings, children, a life cycle
// (enter / exit / clean-up), a per-frame update, actions, and draws itself and its children.
//
// Coordinates: design points, y up. A node's own space has its origin at the lower-left
// corner of its content; the anchor point (fractions of the content size, default (0, 0))
// is the point that sits at `position` in the parent's space and about which the node
// scales and rotates. Nodes that ignore the anchor for positioning (layers, scenes) place
// their lower-left corner at `position` and still scale and rotate about the anchor.
//
// Z-order: a full signed int, compared and never subtracted. Children are ordered by
// (z-order, order of arrival). Arrival is renewed by addChild and by every change of the
// z-order to a different value (the node goes after its new equals); setting the same
// z-order again changes nothing and costs nothing. The order is sorted lazily by visit(),
// getChildren(), getChildByTag() and sortAllChildren(): the children that moved or arrived
// since the last sort are sorted among themselves and merged into the others, which are
// still in order, so a frame costs about one pass over the children plus the sort of what
// changed, and allocates nothing. Removal finds the child by its slot and leaves a gap
// that the next sort closes.
//
// Life cycle: a node is "running" while it is inside the running scene. addChild to a
// running parent calls onEnter then onEnterTransitionDidFinish on the child subtree (the
// latter only once the parent's own entering transition has finished; otherwise the child
// gets it with the parent); removal calls onExitTransitionDidStart then onExit. Overrides of
// the life-cycle hooks call the base version. onEnter resumes the node's updates
// and actions, onExit pauses them, so a node added under a paused parent runs normally.
// Clean-up (removal with cleanup = true, or cleanup()) stops every action, update and
// selector of the node and of its whole subtree; the node stays usable afterwards (it can
// be added again and run new actions). Removal without clean-up keeps them: they pause at
// onExit and resume at the next onEnter.
//
// Safety: a node may remove itself (with or without clean-up) inside its own update,
// action call-back or touch handler: the caller keeps it alive until that call returns.
// addChild of a node that already has a parent logs "Assert failed: Node::addChild: child
// already has a parent" and does nothing (remove it from its parent first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
public:
    ENGINE_CREATE_FUNC(Node)

    Node();
    ~Node() override;

    // Runs after construction in create(); false makes create() return null.
    virtual bool init();

    // --- Place -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    // Not virtual: goes through setPosition(const Vec2&). Overriders add `using Node::setPosition;`.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points of the node's own space: anchor x content size.
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // Scale factors keep their sign: a negative factor mirrors the node along that axis.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x factor (meant for nodes scaled uniformly).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Hidden nodes and their subtrees are not drawn; their updates and actions go on.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Moves the node among its siblings (see the z-order rules above).
    virtual void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    // Arrival stamp used for ties (larger = later).
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // Optional payloads: a plain pointer (not owned) and a retained object.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- Children ----------------------------------------------------------------------
    // Adds at the child's current z-order and tag / at z / at z with the tag. The first two
    // go through the third; overriders of it add `using Node::addChild;`.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);

    // First child with the tag, in child order; null when none.
    Node* getChildByTag(int tag) const;
    // The children in drawing order. Cheap: a reference to the node's own list.
    const std::vector<Node*>& getChildren() const;
    int getChildrenCount() const { return static_cast<int>(children_.size() - holes_); }
    // Room for `count` children, so a node that gains and loses children every frame (an
    // actor's prompts, an animation's parts) stops allocating once it has grown.
    void reserveChildren(size_t count) { children_.reserve(count); }
    Node* getParent() const { return parent_; }

    // Removing a node that is not a child does nothing.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // Gives a child a new z-order (same rules as setZOrder).
    virtual void reorderChild(Node* child, int z);
    // Sorts the children now if their order changed.
    void sortAllChildren() const;

    // --- Life cycle --------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, updates and selectors of this node and, recursively, its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Time --------------------------------------------------------------------------
    // Called every frame once scheduleUpdate() was called, while not paused.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Timed selectors (see Scheduler.h).
    void schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }
    void schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0.0f); }
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();

    // Pauses / resumes this node's update, selectors and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // True while the node's time is paused (also before it first enters the running scene).
    bool isSchedulerAndActionsPaused() const { return paused_; }

    // Starts the action on this node (paused until the node runs). Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;

    // --- Spaces ------------------------------------------------------------------------
    // Maps the node's own space into its parent's space.
    virtual AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    // Own space to world (design points of the screen) and back.
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same relative to the anchor point instead of the lower-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The touch location (design points) in the node's own space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // Axis-aligned box of the content rectangle in the parent's space (any scale sign).
    virtual Rect boundingBox() const;

    // --- Drawing -----------------------------------------------------------------------
    // Draws the subtree: nothing when hidden; children with z < 0, then draw(), then the
    // other children. `parentToWorld` is the parent's node-to-world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws the node's own content; `nodeToWorld` maps its own space to design points.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    // Marks the cached transform stale (subclasses that change what it depends on).
    void setTransformDirty() { transformDirty_ = true; }

    Vec2 position_;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    int tag_ = -1;
    int zOrder_ = 0;

private:
    void detachChild(Node* child, bool cleanup);
    bool holdsChild(const Node* child) const;

    uint64_t orderOfArrival_ = 0;
    Node* parent_ = nullptr;
    // Drawing order once sorted. A removed child leaves a null slot until the next sort.
    mutable std::vector<Node*> children_;
    std::size_t slotInParent_ = 0;  // where this node sits in its parent's children_
    mutable std::size_t holes_ = 0;  // null slots in children_
    // Children whose arrival is at most this were in order at the last sort and have not
    // moved since (a change of z-order renews the arrival).
    mutable uint64_t sortedArrival_ = 0;
    mutable bool childrenUnsorted_ = false;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool paused_ = true;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
};

} // namespace engine
