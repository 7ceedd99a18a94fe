/*
 * Drives everything that runs over time: once per frame it advances the actions, then the
 * per-frame updates by priority, then the timers. Updates are found by target through a map,
 * timers by searching their lists. While a frame runs, the lists being walked neither gain nor
 * lose entries: new ones wait in pending lists and removed ones are only marked dead. The end of
 * the frame sweeps out the dead and merges the pending ones, which therefore first run in the next
 * frame.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {

bool updateBefore(int priorityA, uint64_t orderA, int priorityB, uint64_t orderB)
{
    // Lower priorities go first and equal ones in the order they were scheduled: (-1, 12) comes
    // before (0, 5), which comes before (0, 9).
    if (priorityA != priorityB) return priorityA < priorityB;
    return orderA < orderB;
}

} // namespace

Scheduler::Scheduler()
{
    updates_.reserve(256);
    pendingUpdates_.reserve(64);
    timers_.reserve(32);
    pendingTimers_.reserve(16);
}

Scheduler::~Scheduler()
{
    // This marks everything dead; the compactions then delete the timers and move the update
    // entries to the free list, which must be complete before it is deleted.
    unscheduleAll();
    compactUpdates();
    compactTimers();
    for (UpdateEntry* entry : freeUpdates_) delete entry;
}

// --- per-frame updates ----------------------------------------------------------------

void Scheduler::scheduleUpdateForTarget(Node* target, int priority, bool paused)
{
    if (!target) {
        assertLog("Scheduler::scheduleUpdateForTarget: target is null");
        return;
    }
    // A target has at most one update entry. Scheduling it again changes neither its priority nor
    // its paused state; unschedule it first for that.
    if (updateByTarget_.count(target)) return;
    UpdateEntry* entry = nullptr;
    // Spent entries are reused, so every field has to be set again below.
    if (freeUpdates_.empty()) {
        entry = new UpdateEntry();
    } else {
        entry = freeUpdates_.back();
        freeUpdates_.pop_back();
    }
    entry->target = target;
    entry->priority = priority;
    entry->order = nextOrder_++;
    entry->paused = paused;
    entry->dead = false;
    updateByTarget_[target] = entry;
    // The map knows the entry at once, so it can be paused or unscheduled while pending, but
    // inserting it into the list now could shift entries under the running loop.
    if (updating_) {
        pendingUpdates_.push_back(entry);
    } else {
        insertUpdate(entry);
    }
}

void Scheduler::insertUpdate(UpdateEntry* entry)
{
    // Most entries arrive with the newest order at priority 0: append fast.
    if (updates_.empty() || updateBefore(updates_.back()->priority, updates_.back()->order,
                                         entry->priority, entry->order)) {
        updates_.push_back(entry);
        return;
    }
    // With priorities 0, 0, 10 in the list, a new entry of priority 0 lands before the 10. Dead
    // entries keep their priority and order, so the list stays sorted for this search.
    auto it = std::upper_bound(updates_.begin(), updates_.end(), entry,
                               [](const UpdateEntry* a, const UpdateEntry* b) {
                                   return updateBefore(a->priority, a->order, b->priority, b->order);
                               });
    updates_.insert(it, entry);
}

void Scheduler::unscheduleUpdateForTarget(Node* target)
{
    auto it = updateByTarget_.find(target);
    if (it == updateByTarget_.end()) return;
    UpdateEntry* entry = it->second;
    // Forgotten at once, so the target can be scheduled afresh within the same frame while the
    // dead entry still waits for its sweep.
    updateByTarget_.erase(it);
    // Entries leave the list lazily: one compaction per frame, however many were removed.
    entry->dead = true;
    entry->target = nullptr;
    updatesDirty_ = true;
}

bool Scheduler::isUpdateScheduled(const Node* target) const
{
    return updateByTarget_.count(target) != 0;
}

void Scheduler::compactUpdates()
{
    // Must not run while the update loop walks the list, as it moves entries to lower indices. The
    // live ones keep their order.
    if (!updatesDirty_) return;
    updatesDirty_ = false;
    std::size_t write = 0;
    for (std::size_t read = 0; read < updates_.size(); ++read) {
        UpdateEntry* entry = updates_[read];
        if (entry->dead) {
            freeUpdates_.push_back(entry);
        } else {
            updates_[write++] = entry;
        }
    }
    updates_.resize(write);
    // Entries scheduled during a frame and removed before it ended.
    std::size_t pendingWrite = 0;
    for (std::size_t read = 0; read < pendingUpdates_.size(); ++read) {
        UpdateEntry* entry = pendingUpdates_[read];
        if (entry->dead) {
            freeUpdates_.push_back(entry);
        } else {
            pendingUpdates_[pendingWrite++] = entry;
        }
    }
    pendingUpdates_.resize(pendingWrite);
}

// --- timed selectors ------------------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(SEL_SCHEDULE selector, const Node* target) const
{
    for (Timer* timer : timers_) {
        // Selector timers and keyed timers share the lists; an empty callback tells the first
        // kind. Dead timers do not match, so a replacement can be added before they are deleted.
        if (!timer->dead && timer->target == target && timer->selector == selector && !timer->callback) return timer;
    }
    for (Timer* timer : pendingTimers_) {
        if (!timer->dead && timer->target == target && timer->selector == selector && !timer->callback) return timer;
    }
    return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Node* target) const
{
    for (Timer* timer : timers_) {
        if (!timer->dead && timer->target == target && timer->callback && timer->key == key) return timer;
    }
    for (Timer* timer : pendingTimers_) {
        if (!timer->dead && timer->target == target && timer->callback && timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::addTimer(Timer* timer)
{
    // Without a delay the first call comes after one interval, as all later ones do.
    timer->waitingForDelay = timer->delay > 0.0f;
    if (updating_) {
        pendingTimers_.push_back(timer);
    } else {
        timers_.push_back(timer);
    }
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Node* target, float interval, unsigned int repeat,
                                 float delay, bool paused)
{
    if (!selector || !target) {
        assertLog("Scheduler::scheduleSelector: selector and target must not be null");
        return;
    }
    // Only the interval of a live timer changes; its elapsed time, repeat count, delay and paused
    // state stay as they were.
    if (Timer* existing = findTimer(selector, target)) {
        existing->interval = interval;
        return;
    }
    Timer* timer = new Timer();
    timer->target = target;
    timer->selector = selector;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->paused = paused;
    addTimer(timer);
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, const std::string& key,
                         float interval, unsigned int repeat, float delay, bool paused)
{
    if (!callback || !target) {
        assertLog("Scheduler::schedule: callback and target must not be null");
        return;
    }
    // As with selectors, only the interval is taken over: the existing timer keeps its old
    // callback and the new one is dropped.
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        return;
    }
    Timer* timer = new Timer();
    timer->target = target;
    timer->callback = std::move(callback);
    timer->key = key;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->paused = paused;
    addTimer(timer);
}

void Scheduler::killTimer(Timer* timer)
{
    // The memory stays valid until compactTimers, because runTimer still reads the timer after its
    // call returns.
    timer->dead = true;
    timersDirty_ = true;
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Node* target)
{
    if (Timer* timer = findTimer(selector, target)) killTimer(timer);
    if (!updating_) compactTimers();
}

void Scheduler::unschedule(const std::string& key, Node* target)
{
    if (Timer* timer = findTimer(key, target)) killTimer(timer);
    if (!updating_) compactTimers();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Node* target) const
{
    return findTimer(selector, target) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::compactTimers()
{
    // Deletes the dead timers, so during a frame the callers leave it to the end of update.
    if (!timersDirty_) return;
    timersDirty_ = false;
    auto sweep = [](std::vector<Timer*>& list) {
        std::size_t write = 0;
        for (std::size_t read = 0; read < list.size(); ++read) {
            if (list[read]->dead) {
                delete list[read];
            } else {
                list[write++] = list[read];
            }
        }
        list.resize(write);
    };
    sweep(timers_);
    sweep(pendingTimers_);
}

void Scheduler::runTimer(Timer* timer, float dt)
{
    // The delay replaces the first interval: with delay 3 and interval 1 the calls come after
    // about 3, 4 and 5 seconds.
    timer->elapsed += dt;
    if (timer->waitingForDelay) {
        if (timer->elapsed < timer->delay) return;
        timer->waitingForDelay = false;
    } else if (timer->elapsed < timer->interval) {
        return;
    }
    float sinceLast = timer->elapsed;
    // The overshoot is not carried over, and a timer fires at most once per frame. With interval
    // 0.5 and frames of 0.3 it fires at 0.6, passes 0.6 to the call and starts again from zero.
    timer->elapsed = 0.0f;
    ++timer->timesExecuted;
    Node* target = timer->target;
    // The call may drop the last other reference to the target.
    target->retain();
    if (timer->callback) {
        // The call may unschedule this very timer: it is only marked dead here and
        // deleted at the compaction after the loop, so the function stays valid.
        timer->callback(sinceLast);
    } else {
        (target->*(timer->selector))(sinceLast);
    }
    // The first call is not counted as a repeat: repeat 0 runs once, repeat 2 runs three times.
    if (!timer->dead && timer->repeat != kRepeatForever && timer->timesExecuted > timer->repeat) {
        killTimer(timer);
    }
    target->release();
}

// --- targets --------------------------------------------------------------------------

void Scheduler::unscheduleAllForTarget(Node* target)
{
    if (!target) return;
    unscheduleUpdateForTarget(target);
    for (Timer* timer : timers_) {
        if (timer->target == target && !timer->dead) killTimer(timer);
    }
    for (Timer* timer : pendingTimers_) {
        if (timer->target == target && !timer->dead) killTimer(timer);
    }
    if (!updating_) compactTimers();
}

void Scheduler::unscheduleAll()
{
    for (UpdateEntry* entry : updates_) {
        // Dead entries have lost their target already. Unscheduling only marks entries, so the
        // list can be walked meanwhile.
        if (!entry->dead) unscheduleUpdateForTarget(entry->target);
    }
    for (UpdateEntry* entry : pendingUpdates_) {
        if (!entry->dead) unscheduleUpdateForTarget(entry->target);
    }
    for (Timer* timer : timers_) killTimer(timer);
    for (Timer* timer : pendingTimers_) killTimer(timer);
    if (!updating_) {
        compactUpdates();
        compactTimers();
    }
}

void Scheduler::pauseTarget(Node* target)
{
    // The loops test the flag as they reach each entry, so a pause made during a frame already
    // holds for entries still to come. Pending entries are flagged too and keep that state when
    // merged.
    auto it = updateByTarget_.find(target);
    if (it != updateByTarget_.end()) it->second->paused = true;
    for (Timer* timer : timers_) {
        if (timer->target == target) timer->paused = true;
    }
    for (Timer* timer : pendingTimers_) {
        if (timer->target == target) timer->paused = true;
    }
}

void Scheduler::resumeTarget(Node* target)
{
    auto it = updateByTarget_.find(target);
    if (it != updateByTarget_.end()) it->second->paused = false;
    for (Timer* timer : timers_) {
        if (timer->target == target) timer->paused = false;
    }
    for (Timer* timer : pendingTimers_) {
        if (timer->target == target) timer->paused = false;
    }
}

bool Scheduler::isTargetPaused(const Node* target) const
{
    auto it = updateByTarget_.find(target);
    // The update entry answers for the whole target if there is one, otherwise the first live
    // timer found does. A target with neither counts as not paused.
    if (it != updateByTarget_.end()) return it->second->paused;
    for (Timer* timer : timers_) {
        if (timer->target == target && !timer->dead) return timer->paused;
    }
    return false;
}

// --- the frame ------------------------------------------------------------------------

void Scheduler::update(float dt)
{
    if (updating_) {
        assertLog("Scheduler::update: called from inside an update");
        return;
    }
    compactUpdates();
    compactTimers();

    // From here on, (un)scheduling is deferred: also from inside action call-backs.
    updating_ = true;
    // Actions go first, so the updates and timers of this frame see what they changed.
    if (actionManager_) actionManager_->update(dt);

    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i];
        // Tested on arrival, since an earlier call in this frame may have unscheduled or paused
        // this target; a dead entry's target is null.
        if (entry->dead || entry->paused) continue;
        Node* target = entry->target;
        // Kept alive through its own update: it may remove and release itself there.
        target->retain();
        target->update(dt);
        target->release();
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* timer = timers_[i];
        if (timer->dead || timer->paused) continue;
        runTimer(timer, dt);
    }
    updating_ = false;

    // Sweeping before the merge drops entries that were both scheduled and removed during this
    // frame.
    compactUpdates();
    compactTimers();
    // Updates are placed by priority, while timers are simply appended and run in the order they
    // were added.
    for (UpdateEntry* entry : pendingUpdates_) insertUpdate(entry);
    pendingUpdates_.clear();
    for (Timer* timer : pendingTimers_) timers_.push_back(timer);
    pendingTimers_.clear();
}

} // namespace engine
