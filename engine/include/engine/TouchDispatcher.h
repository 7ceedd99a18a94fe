// TouchDispatcher: hands the fingers of the platform to the registered targeted handlers.
//
// - A touch that begins is offered to the handlers in ascending order of priority; among
//   equal priorities the most recently registered handler comes first. A handler that
//   returns true from ccTouchBegan claims the touch: it gets the touch's moves and its end
//   or cancel. When a claiming handler swallows touches, the handlers after it never see
//   the touch. Moves, ends and cancels go to the claimers in the same order, and a
//   swallowing claimer hides them from later claimers too.
// - Several fingers at once: each event is dispatched on its own, touch by touch.
// - (Un)registration during a dispatch is safe: a removed handler gets nothing more from
//   that moment; a handler added during a dispatch takes part from the next event on.
// - While new touches are switched off (setDispatchEvents(false), done by the director for
//   the length of a scene transition) a beginning touch is ignored together with its
//   moves and end; touches claimed before still deliver their moves and end.
// - Handlers that are Ref objects are kept alive while one of their call-backs runs.
// - Touch objects are reused once nobody else holds them: steady use allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Touch.h"

namespace engine {

class Ref;
class TargetedTouchDelegate;

// Sees every finger event the platform hands in (not the cancels the dispatcher makes for
// itself inside a dispatch), before it is dispatched: the launcher records replays with it.
class TouchObserver {
public:
    virtual ~TouchObserver() = default;
    virtual void touchDispatched(int id, TouchPhase phase, const Vec2& designPoint) = 0;
};

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registering a handler that is already registered logs an assertion and changes nothing.
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    // Drops the handler and its claims (nothing when it is not registered).
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeAllDelegates();
    // Moves a registered handler to a new priority (it counts as the most recent there).
    void setPriority(int priority, TargetedTouchDelegate* delegate);
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    std::size_t getDelegateCount() const;

    // The platform entry point: one finger event, location in design points (y up).
    // A second begin for an id that is still down cancels the first touch first; moves and
    // ends of unknown ids are ignored.
    void dispatchTouch(int id, TouchPhase phase, const Vec2& designPoint);
    void handleTouchBegan(int id, const Vec2& p) { dispatchTouch(id, TouchPhase::Began, p); }
    void handleTouchMoved(int id, const Vec2& p) { dispatchTouch(id, TouchPhase::Moved, p); }
    void handleTouchEnded(int id, const Vec2& p) { dispatchTouch(id, TouchPhase::Ended, p); }
    void handleTouchCancelled(int id, const Vec2& p) { dispatchTouch(id, TouchPhase::Cancelled, p); }
    // Cancels every finger that is down (the application goes to the background).
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const;

    // One observer at most (not owned); null removes it.
    void setObserver(TouchObserver* observer) { observer_ = observer; }
    TouchObserver* getObserver() const { return observer_; }

    void setDispatchEvents(bool enabled) { dispatchEvents_ = enabled; }
    bool isDispatchEvents() const { return dispatchEvents_; }

private:
    struct Handler {
        TargetedTouchDelegate* delegate = nullptr;
        Ref* ref = nullptr;             // the delegate as a Ref, when it is one
        int priority = 0;
        bool swallows = false;
        bool removed = false;
        std::vector<Touch*> claimed;
    };
    struct ActiveTouch {
        int id = -1;
        Touch* touch = nullptr;         // retained
        bool ignored = false;           // began while new touches were off
    };
    struct PendingChange {
        TargetedTouchDelegate* delegate = nullptr;
        int priority = 0;
        bool swallows = false;
        bool add = false;
    };

    void insertHandler(TargetedTouchDelegate* delegate, int priority, bool swallows);
    void eraseHandler(TargetedTouchDelegate* delegate);
    Handler* findHandler(const TargetedTouchDelegate* delegate) const;
    void applyPendingChanges();
    void began(Touch* touch);
    void followUp(Touch* touch, TouchPhase phase);
    void finishTouch(int id);
    int findActive(int id) const;
    Touch* takeTouchObject();
    Handler* takeHandler();

    std::vector<Handler*> handlers_;    // in dispatch order
    std::vector<Handler*> freeHandlers_;
    std::vector<PendingChange> pending_;
    std::vector<ActiveTouch> active_;
    std::vector<Touch*> touchPool_;     // every touch object made, reused when free
    Event event_;
    int dispatchDepth_ = 0;
    bool dispatchEvents_ = true;
    TouchObserver* observer_ = nullptr;
};

} // namespace engine
