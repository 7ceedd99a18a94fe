// ActionManager: owns the running actions of every node and steps them once per frame.
//
// - addAction retains the action and the node (the node stays alive while it has actions)
//   and starts the action at once; with paused = true it waits until the node is resumed.
//   This holds off the stage too: callers start a node's pop-in before they add it, some
//   frames later, with only a plain pointer. So a node that never enters keeps its waiting
//   actions, and they keep it, until its clean-up or stopAllActions lets both go. When the
//   manager's reference is a node's last, the node is let go at the end of the frame (the
//   autorelease pool), so a call on the node that lets it go still runs on a live node.
// - Each frame, update(dt) steps the actions of every unpaused node in the order the nodes
//   got their first action, each node's actions in the order they were added. A finished
//   action gets stop() and is released.
// - Anything may happen inside a step: the action's node may be removed, cleaned up or
//   released (it is kept alive until the update ends), the node may stop its own actions,
//   other nodes may start or stop actions. Actions added during update() get their first
//   step on the next frame.
// - Removing an action early (removeAction, removeAllActionsFromTarget) calls its stop();
//   during update() its release waits until the end of the update.
// - Storage: one contiguous array of running entries (action, node, paused flag) in
//   stepping order, walked once per frame with nothing retained per step. A removed entry
//   is left as a tombstone; the array is compacted (never during a step) once tombstones
//   make up an eighth of it, or when an addition out of order must be put in place. Each
//   node's entries are chained, so the per-node calls cost the node's own actions, not
//   the whole list.
// - Steady frames allocate nothing: storage is kept and reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);

    // Stops and releases every action of every node.
    void removeAllActions();
    // Stops and releases every action of the node (nothing for a node without actions).
    void removeAllActionsFromTarget(Node* target);
    // Stops and releases one action (found by pointer; nothing when it is not running).
    void removeAction(Action* action);
    // Stops and releases the first action of the node with this tag.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;

    // Pause state of a node's actions. Pausing a node without actions does nothing:
    // Node keeps its own paused flag and passes it to addAction.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    // Actions of the node that are still running (added and not yet finished or removed).
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    // Nodes that currently have actions.
    std::size_t getTargetCount() const;

    // Steps every running action by dt seconds.
    void update(float dt);

private:
    static constexpr uint32_t kNone = 0xffffffffu;

    // One running action. A null action marks a tombstone, dropped by the next compaction.
    struct Entry {
        Action* action = nullptr;
        Node* target = nullptr;
        uint64_t order = 0;       // the owning record's order (tells stale tombstones apart)
        uint32_t record = kNone;  // index into records_
        uint32_t next = kNone;    // next entry of the same node, in the order they were added
        bool paused = false;
    };
    // One node that has actions; retained while the record lives.
    struct Record {
        Node* target = nullptr;
        uint64_t order = 0;       // when the node got its first action: its stepping order
        uint32_t first = kNone;   // chain of the node's entries (tombstones included)
        uint32_t last = kNone;
        uint32_t gathered = 0;    // compaction pass that last moved this record's entries
        int running = 0;          // live entries
        bool paused = false;
        bool live = false;
    };

    Record* find(const Node* target);
    const Record* find(const Node* target) const;
    void removeEntry(std::size_t index);
    void dropRecord(uint32_t index);
    void settle(uint32_t recordIndex, uint64_t order);
    void finishCall();
    void compactIfWorthIt();
    void compact();
    void gatherByRecord();
    void releaseDeferred();

    std::vector<Entry> entries_;        // stepping order: by record order, then by addition
    std::vector<Entry> scratch_;        // second buffer for compactions that reorder
    std::vector<Record> records_;
    std::vector<uint32_t> freeRecords_;
    std::unordered_map<const Node*, uint32_t> byTarget_;
    std::vector<uint32_t> emptied_;     // records whose last action ended during update()
    std::vector<Action*> releaseLater_; // actions removed during update()
    std::vector<Node*> dropped_;        // nodes of records dropped by a compaction
    std::size_t dead_ = 0;              // tombstones in entries_
    uint64_t nextOrder_ = 1;
    uint32_t gatherPass_ = 0;
    bool reordered_ = false;            // a node got an action while not last in entries_
    int depth_ = 0;                     // calls into stop() / startWithTarget() under way
    bool releasing_ = false;
    bool updating_ = false;
};

} // namespace engine
