#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// How many entries ahead of the one being stepped the action and the node are fetched:
// the objects of 10,000 nodes do not fit the caches, and the array says where they are.
// A prefetch never faults, so a tombstone's stale node pointer is harmless.
constexpr std::size_t kPrefetchDistance = 8;
constexpr std::size_t kCacheLine = 64;

inline void prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// The whole node: actions set its place and mark its transform, at both ends of it.
inline void prefetchNode(const Node* node)
{
    const char* bytes = reinterpret_cast<const char*>(node);
    for (std::size_t offset = 0; offset < sizeof(Node); offset += kCacheLine) prefetch(bytes + offset);
}

} // namespace

ActionManager::ActionManager()
{
    entries_.reserve(64);
    scratch_.reserve(64);
    records_.reserve(64);
    releaseLater_.reserve(64);
    dropped_.reserve(64);
    emptied_.reserve(64);
}

ActionManager::~ActionManager()
{
    removeAllActions();
    releaseDeferred();
}

ActionManager::Record* ActionManager::find(const Node* target)
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &records_[it->second];
}

const ActionManager::Record* ActionManager::find(const Node* target) const
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &records_[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        assertLog("ActionManager::addAction: action and target must not be null");
        return;
    }
    uint32_t recordIndex = kNone;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) {
        if (freeRecords_.empty()) {
            recordIndex = uint32_t(records_.size());
            records_.emplace_back();
        } else {
            recordIndex = freeRecords_.back();
            freeRecords_.pop_back();
        }
        Record& record = records_[recordIndex];
        record = Record();
        record.target = target;
        record.order = nextOrder_++;
        record.paused = paused;
        record.live = true;
        target->retain();
        byTarget_.emplace(target, recordIndex);
    } else {
        recordIndex = it->second;
        Record& record = records_[recordIndex];
        if (record.running == 0) record.paused = paused;
        for (uint32_t j = record.first; j != kNone; j = entries_[j].next) {
            if (entries_[j].action == action) {
                assertLog("ActionManager::addAction: the action is already running on this node");
                return;
            }
        }
    }
    Record& record = records_[recordIndex];
    const auto index = uint32_t(entries_.size());
    // The node's entries stay together only while its last one is the last of the array.
    if (record.last != kNone && record.last + 1 != index) reordered_ = true;
    Entry entry;
    entry.action = action;
    entry.target = target;
    entry.order = record.order;
    entry.record = recordIndex;
    entry.paused = record.paused;
    entries_.push_back(entry);
    if (record.last == kNone) {
        record.first = index;
    } else {
        entries_[record.last].next = index;
    }
    record.last = index;
    ++record.running;
    action->retain();
    ++depth_;
    action->startWithTarget(target);
    --depth_;
    finishCall();
}

void ActionManager::removeEntry(std::size_t index)
{
    Entry& entry = entries_[index];
    Action* action = entry.action;
    if (!action) return;
    entry.action = nullptr;
    ++dead_;
    const uint32_t recordIndex = entry.record;
    Record& record = records_[recordIndex];
    --record.running;
    if (updating_) {
        // Released after the update: the action may be inside its own step right now.
        if (record.running == 0) emptied_.push_back(recordIndex);
        releaseLater_.push_back(action);
        action->stop();
        return;
    }
    ++depth_;
    action->stop();
    action->release();
    --depth_;
}

void ActionManager::settle(uint32_t recordIndex, uint64_t order)
{
    if (updating_) return;
    Record& record = records_[recordIndex];
    if (record.live && record.order == order && record.running == 0) dropRecord(recordIndex);
    finishCall();
}

void ActionManager::finishCall()
{
    // Only the outermost call compacts and releases: inner ones run inside a walk of the
    // entries (a stop() or start that came back here).
    if (updating_ || depth_ > 0) return;
    compactIfWorthIt();
    releaseDeferred();
}

void ActionManager::dropRecord(uint32_t index)
{
    Record& record = records_[index];
    Node* target = record.target;
    byTarget_.erase(target);
    record.live = false;
    record.target = nullptr;
    record.first = record.last = kNone;
    freeRecords_.push_back(index);
    dropped_.push_back(target);  // released by the outermost call (releaseDeferred)
}

void ActionManager::removeAllActions()
{
    // Copy the nodes first (in stepping order): stopping may add or remove records.
    std::vector<std::pair<uint64_t, Node*>> targets;
    targets.reserve(byTarget_.size());
    for (const Record& record : records_) {
        if (record.live) targets.emplace_back(record.order, record.target);
    }
    std::sort(targets.begin(), targets.end());
    for (const auto& target : targets) removeAllActionsFromTarget(target.second);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    const uint32_t recordIndex = it->second;
    const uint64_t order = records_[recordIndex].order;
    ++depth_;
    for (uint32_t j = records_[recordIndex].first; j != kNone; j = entries_[j].next) {
        removeEntry(j);
        // A stop() may have emptied and dropped the record meanwhile.
        if (!records_[recordIndex].live || records_[recordIndex].order != order) break;
    }
    --depth_;
    settle(recordIndex, order);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    std::size_t found = entries_.size();
    if (Node* target = action->getOriginalTarget()) {
        if (const Record* record = find(target)) {
            for (uint32_t j = record->first; j != kNone; j = entries_[j].next) {
                if (entries_[j].action == action) {
                    found = j;
                    break;
                }
            }
        }
    }
    // The original target may have been changed by hand: search everywhere.
    if (found == entries_.size()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].action == action) {
                found = i;
                break;
            }
        }
    }
    if (found == entries_.size()) return;
    const uint32_t recordIndex = entries_[found].record;
    const uint64_t order = entries_[found].order;
    ++depth_;
    removeEntry(found);
    --depth_;
    settle(recordIndex, order);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    const Record* record = find(target);
    if (!record) return;
    for (uint32_t j = record->first; j != kNone; j = entries_[j].next) {
        Action* action = entries_[j].action;
        if (action && action->getTag() == tag) {
            const uint32_t recordIndex = entries_[j].record;
            const uint64_t order = entries_[j].order;
            ++depth_;
            removeEntry(j);
            --depth_;
            settle(recordIndex, order);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    const Record* record = find(target);
    if (!record) return nullptr;
    for (uint32_t j = record->first; j != kNone; j = entries_[j].next) {
        Action* action = entries_[j].action;
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

void ActionManager::pauseTarget(Node* target)
{
    Record* record = find(target);
    if (!record) return;
    record->paused = true;
    for (uint32_t j = record->first; j != kNone; j = entries_[j].next) entries_[j].paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    Record* record = find(target);
    if (!record) return;
    record->paused = false;
    for (uint32_t j = record->first; j != kNone; j = entries_[j].next) entries_[j].paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const
{
    const Record* record = find(target);
    return record && record->paused;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Record* record = find(target);
    return record ? record->running : 0;
}

std::size_t ActionManager::getTargetCount() const
{
    return byTarget_.size();
}

void ActionManager::update(float dt)
{
    if (updating_) {
        assertLog("ActionManager::update: called from inside an action");
        return;
    }
    if (reordered_) compact();
    updating_ = true;
    // Entries added during the loop (at the end of the array) wait for the next frame.
    // Nothing is retained per step: nodes and actions removed meanwhile are only
    // released after the loop, so everything a step can reach stays alive.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchDistance < count) {
            const Entry& ahead = entries_[i + kPrefetchDistance];
            prefetch(ahead.action);
            prefetchNode(ahead.target);
        }
        Action* action = entries_[i].action;
        if (!action || entries_[i].paused) continue;
        action->step(dt);
        // The step may have removed the action (its entry is then a tombstone); the
        // array itself may have grown, so it is indexed again.
        if (entries_[i].action == action && action->isDone()) removeEntry(i);
    }
    updating_ = false;
    for (uint32_t recordIndex : emptied_) {
        const Record& record = records_[recordIndex];
        if (record.live && record.running == 0) dropRecord(recordIndex);
    }
    emptied_.clear();
    compactIfWorthIt();
    if (reordered_) compact();
    releaseDeferred();
}

void ActionManager::compactIfWorthIt()
{
    // Tombstones cost little to skip: compact once they are an eighth of the array.
    if (updating_ || depth_ > 0 || dead_ == 0) return;
    if (dead_ * 8 >= entries_.size()) compact();
}

void ActionManager::compact()
{
    if (reordered_) {
        gatherByRecord();
    } else {
        // Entries are in stepping order with each node's entries together: filter the
        // tombstones out and chain each node's entries anew.
        std::size_t write = 0;
        for (std::size_t read = 0; read < entries_.size(); ++read) {
            Entry entry = entries_[read];
            if (!entry.action) continue;
            Record& record = records_[entry.record];
            if (write > 0 && entries_[write - 1].record == entry.record) {
                entries_[write - 1].next = uint32_t(write);
            } else {
                record.first = uint32_t(write);
            }
            record.last = uint32_t(write);
            entry.next = kNone;
            entries_[write++] = entry;
        }
        entries_.resize(write);
    }
    dead_ = 0;
    reordered_ = false;
}

void ActionManager::gatherByRecord()
{
    // Each node takes the place of its first entry (live or not) and brings all its live
    // entries there, in the order they were added.
    if (++gatherPass_ == 0) {
        for (Record& record : records_) record.gathered = 0;
        gatherPass_ = 1;
    }
    scratch_.clear();
    scratch_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& seen = entries_[i];
        if (seen.record == kNone) continue;
        Record& record = records_[seen.record];
        if (!record.live || record.order != seen.order || record.gathered == gatherPass_) continue;
        record.gathered = gatherPass_;
        const auto first = uint32_t(scratch_.size());
        for (uint32_t j = record.first; j != kNone; j = entries_[j].next) {
            if (!entries_[j].action) continue;
            if (scratch_.size() > first) scratch_.back().next = uint32_t(scratch_.size());
            scratch_.push_back(entries_[j]);
            scratch_.back().next = kNone;
        }
        if (scratch_.size() > first) {
            record.first = first;
            record.last = uint32_t(scratch_.size() - 1);
        } else {
            record.first = record.last = kNone;
        }
    }
    entries_.swap(scratch_);
}

void ActionManager::releaseDeferred()
{
    // Releasing may destroy nodes and actions whose destructors come back here: only the
    // outermost call walks the lists, by index, as they may grow meanwhile.
    if (releasing_) return;
    releasing_ = true;
    for (std::size_t i = 0; i < releaseLater_.size(); ++i) releaseLater_[i]->release();
    releaseLater_.clear();
    for (std::size_t i = 0; i < dropped_.size(); ++i) {
        // Held by nothing else, the node may be the caller of this very call (its clean-up,
        // its stopAllActions, off the stage): it goes when the frame ends, not under its
        // caller's feet.
        Node* node = dropped_[i];
        if (node->getReferenceCount() == 1) node->autorelease();
        else node->release();
    }
    dropped_.clear();
    releasing_ = false;
}

} // namespace engine
