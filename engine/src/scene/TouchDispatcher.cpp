/*
 * Delivers each finger's began, moved, ended and cancelled phases to a list of handlers sorted by
 * ascending priority. dispatchTouch ties a finger id to a pooled Touch in active_, then began
 * offers it down the list and followUp sends later phases to the handlers that claimed it. While
 * dispatchDepth_ is above zero the handler list keeps its size and order: removals set a flag, and
 * additions and removals wait in pending_ until the outermost dispatch applies them in order.
 * Claims are matched by Touch pointer, so finishTouch must clear them before the object is reused.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/TouchDelegate.h"

namespace engine {

namespace {

// Keeps a handler object alive while one of its call-backs runs.
class KeepAlive {
public:
    explicit KeepAlive(Ref* ref) : ref_(ref) { if (ref_) ref_->retain(); }
    ~KeepAlive() { if (ref_) ref_->release(); }
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    Ref* ref_;
};

bool eraseTouch(std::vector<Touch*>& list, const Touch* touch)
{
    auto it = std::find(list.begin(), list.end(), touch);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

} // namespace

TouchDispatcher::TouchDispatcher()
{
    handlers_.reserve(32);
    pending_.reserve(16);
    active_.reserve(10);
    touchPool_.reserve(10);
}

TouchDispatcher::~TouchDispatcher()
{
    // Each active entry owns one reference and the pool another, so both loops must release before
    // a Touch can go.
    for (ActiveTouch& active : active_) active.touch->release();
    active_.clear();
    for (Handler* handler : handlers_) delete handler;
    for (Handler* handler : freeHandlers_) delete handler;
    for (Touch* touch : touchPool_) touch->release();
}

TouchDispatcher::Handler* TouchDispatcher::takeHandler()
{
    if (freeHandlers_.empty()) {
        Handler* handler = new Handler();
        handler->claimed.reserve(4);
        return handler;
    }
    Handler* handler = freeHandlers_.back();
    freeHandlers_.pop_back();
    return handler;
}

TouchDispatcher::Handler* TouchDispatcher::findHandler(const TargetedTouchDelegate* delegate) const
{
    for (Handler* handler : handlers_) {
        if (handler->delegate == delegate && !handler->removed) return handler;
    }
    return nullptr;
}

void TouchDispatcher::insertHandler(TargetedTouchDelegate* delegate, int priority, bool swallows)
{
    Handler* handler = takeHandler();
    handler->delegate = delegate;
    // ref is null for a delegate that is not a Ref. Nothing is retained here, so a delegate has to
    // be removed before it is destroyed.
    handler->ref = dynamic_cast<Ref*>(delegate);
    handler->priority = priority;
    handler->swallows = swallows;
    handler->removed = false;
    handler->claimed.clear();
    // Before the first handler of the same or a larger priority: the newest of equals first.
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [priority](const Handler* h) { return h->priority >= priority; });
    // With priorities 1, 5, 5, 9, a new 5 lands at index 1, ahead of both older ones.
    handlers_.insert(it, handler);
}

// Recycles the handler instead of deleting it, and drops its claims without an ended or cancelled
// call. It changes handlers_ at once, so it must not run inside a dispatch, where began and
// followUp walk the list by index.
void TouchDispatcher::eraseHandler(TargetedTouchDelegate* delegate)
{
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        Handler* handler = handlers_[i];
        if (handler->delegate != delegate) continue;
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        handler->delegate = nullptr;
        handler->ref = nullptr;
        handler->claimed.clear();
        freeHandlers_.push_back(handler);
        return;
    }
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate) {
        assertLog("TouchDispatcher::addTargetedDelegate: delegate is null");
        return;
    }
    if (isRegistered(delegate)) {
        assertLog("TouchDispatcher::addTargetedDelegate: the handler is already registered");
        return;
    }
    if (dispatchDepth_ > 0) {
        pending_.push_back({delegate, priority, swallowsTouches, true});
        return;
    }
    insertHandler(delegate, priority, swallowsTouches);
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate)
{
    if (!delegate) return;
    if (dispatchDepth_ > 0) {
        if (Handler* handler = findHandler(delegate)) {
            handler->removed = true;  // gets nothing more, even in this dispatch
            handler->claimed.clear();
        }
        // Queued even when no handler was found, because the delegate may have an addition waiting
        // from this same dispatch; applied in order, the removal then undoes it.
        pending_.push_back({delegate, 0, false, false});
        return;
    }
    eraseHandler(delegate);
}

void TouchDispatcher::removeAllDelegates()
{
    if (dispatchDepth_ > 0) {
        for (Handler* handler : handlers_) {
            if (handler->removed) continue;
            handler->removed = true;
            handler->claimed.clear();
            pending_.push_back({handler->delegate, 0, false, false});
        }
        // Additions still waiting are cancelled as well.
        for (std::size_t i = 0, n = pending_.size(); i < n; ++i) {
            // n was read before the loop, so the removals pushed here are not visited. Each lands
            // behind the addition it cancels.
            if (pending_[i].add) pending_.push_back({pending_[i].delegate, 0, false, false});
        }
        return;
    }
    for (Handler* handler : handlers_) {
        handler->delegate = nullptr;
        handler->ref = nullptr;
        handler->claimed.clear();
        freeHandlers_.push_back(handler);
    }
    handlers_.clear();
}

// Removes and adds again, so the delegate loses its current claims and gets no further phases of
// those touches. The swallow flag is read first because removal may recycle the handler.
void TouchDispatcher::setPriority(int priority, TargetedTouchDelegate* delegate)
{
    Handler* handler = findHandler(delegate);
    if (!handler) return;
    bool swallows = handler->swallows;
    removeDelegate(delegate);
    addTargetedDelegate(delegate, priority, swallows);
}

// With a removal and then an addition waiting, the answer is true although the present handler is
// flagged removed.
bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const
{
    // The last change still waiting decides.
    for (std::size_t i = pending_.size(); i-- > 0;) {
        if (pending_[i].delegate == delegate) return pending_[i].add;
    }
    return findHandler(delegate) != nullptr;
}

std::size_t TouchDispatcher::getDelegateCount() const
{
    std::size_t count = 0;
    for (const Handler* handler : handlers_) {
        if (!handler->removed) ++count;
    }
    return count;
}

void TouchDispatcher::applyPendingChanges()
{
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const PendingChange change = pending_[i];
        if (change.add) {
            if (!findHandler(change.delegate)) insertHandler(change.delegate, change.priority, change.swallows);
        } else {
            eraseHandler(change.delegate);
        }
    }
    pending_.clear();
    // Handlers flagged during the dispatch whose removal order was superseded.
    for (std::size_t i = 0; i < handlers_.size();) {
        if (handlers_[i]->removed) {
            Handler* handler = handlers_[i];
            handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
            handler->delegate = nullptr;
            handler->ref = nullptr;
            handler->claimed.clear();
            freeHandlers_.push_back(handler);
        } else {
            ++i;
        }
    }
}

// The pool keeps the creation reference. A touch that a delegate still retains after its end has a
// higher count and is passed over, so its points are not overwritten.
Touch* TouchDispatcher::takeTouchObject()
{
    // A pooled touch is free when only the pool holds it.
    for (Touch* touch : touchPool_) {
        if (touch->getReferenceCount() == 1) return touch;
    }
    Touch* touch = new Touch();
    touchPool_.push_back(touch);
    return touch;
}

void TouchDispatcher::began(Touch* touch)
{
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        Handler* handler = handlers_[i];
        if (handler->removed) continue;
        bool claimed = false;
        bool swallows = handler->swallows;
        {
            KeepAlive keep(handler->ref);
            claimed = handler->delegate->ccTouchBegan(touch, &event_);
            // The call-back may have removed its own delegate; a claim stored then would outlive
            // the clearing done by removeDelegate.
            if (claimed && !handler->removed) handler->claimed.push_back(touch);
        }
        if (claimed && swallows) break;
    }
}

void TouchDispatcher::followUp(Touch* touch, TouchPhase phase)
{
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        Handler* handler = handlers_[i];
        if (handler->removed) continue;
        if (phase == TouchPhase::Moved) {
            if (std::find(handler->claimed.begin(), handler->claimed.end(), touch) == handler->claimed.end()) continue;
        } else if (!eraseTouch(handler->claimed, touch)) {
            continue;
        }
        bool swallows = handler->swallows;
        {
            KeepAlive keep(handler->ref);
            if (phase == TouchPhase::Moved) {
                handler->delegate->ccTouchMoved(touch, &event_);
            } else if (phase == TouchPhase::Ended) {
                handler->delegate->ccTouchEnded(touch, &event_);
            } else {
                handler->delegate->ccTouchCancelled(touch, &event_);
            }
        }
        if (swallows) break;
    }
}

void TouchDispatcher::finishTouch(int id)
{
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (active_[i].id != id) continue;
        Touch* touch = active_[i].touch;
        active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
        // Clears claims of handlers that followUp did not reach; left behind, they would match the
        // next finger given this pooled object.
        for (Handler* handler : handlers_) eraseTouch(handler->claimed, touch);
        touch->release();
        return;
    }
}

int TouchDispatcher::findActive(int id) const
{
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (active_[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

void TouchDispatcher::dispatchTouch(int id, TouchPhase phase, const Vec2& designPoint)
{
    if (observer_ && dispatchDepth_ == 0) observer_->touchDispatched(id, phase, designPoint);
    ++dispatchDepth_;
    int index = findActive(id);
    if (phase == TouchPhase::Began) {
        if (index >= 0) {
            // A finger we still think is down began again: end the old one first.
            ActiveTouch old = active_[static_cast<std::size_t>(index)];
            if (!old.ignored) followUp(old.touch, TouchPhase::Cancelled);
            finishTouch(id);
        }
        Touch* touch = takeTouchObject();
        // Raises the count from 1 to 2, which marks the object as taken for takeTouchObject until
        // finishTouch releases it.
        touch->retain();
        touch->setTouchInfo(id, designPoint);
        ActiveTouch active;
        active.id = id;
        active.touch = touch;
        // Fixed for the whole life of the touch: if dispatchEvents_ is switched on while the
        // finger is down, its moves and end still reach nobody.
        active.ignored = !dispatchEvents_;
        active_.push_back(active);
        if (!active.ignored) began(touch);
    } else if (index >= 0) {
        ActiveTouch active = active_[static_cast<std::size_t>(index)];
        active.touch->moveTo(designPoint);
        if (!active.ignored) followUp(active.touch, phase);
        if (phase != TouchPhase::Moved) finishTouch(id);
    }
    --dispatchDepth_;
    // A nested dispatch leaves the depth at 1 or more, so the list stays untouched under the outer
    // loop.
    if (dispatchDepth_ == 0 && !pending_.empty()) applyPendingChanges();
}

// Each pass ends the front touch and finishTouch erases it, so the loop shrinks to empty; ignored
// touches are finished without a call-back.
void TouchDispatcher::cancelAllTouches()
{
    while (!active_.empty()) {
        const ActiveTouch active = active_.front();
        dispatchTouch(active.id, TouchPhase::Cancelled, active.touch->getLocation());
    }
}

std::size_t TouchDispatcher::getActiveTouchCount() const
{
    return active_.size();
}

} // namespace engine
