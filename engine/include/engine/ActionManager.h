// ActionManager: owns the running actions of every node and steps them once per frame.
//
// - addAction retains the action and the node (the node stays alive while it has actions)
//   and starts the action at once; with paused = true it waits until the node is resumed.
// - Each frame, update(dt) steps the actions of every unpaused node in the order the nodes
//   got their first action, each node's actions in the order they were added. A finished
//   action gets stop() and is released.
// - Anything may happen inside a step: the action's node may be removed, cleaned up or
//   released (it is kept alive until the step returns), the node may stop its own actions,
//   other nodes may start or stop actions. Actions added during update() get their first
//   step on the next frame.
// - Removing an action early (removeAction, removeAllActionsFromTarget) calls its stop().
// - Steady frames allocate nothing: storage is kept and reused.
#pragma once

#include <cstddef>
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
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null slots are removed actions, compacted later
        bool paused = false;
        bool inList = false;
        int running = 0;               // non-null slots
    };

    Element* find(const Node* target) const;
    void removeSlot(Element* element, std::size_t index);
    void compact();
    Element* takeElement();

    std::vector<Element*> elements_;   // in order of each node's first action
    std::unordered_map<const Node*, Element*> byTarget_;
    std::vector<Element*> freeElements_;
    std::vector<Node*> releaseLater_;
    std::vector<Node*> dropped_;
    bool releasingDropped_ = false;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

} // namespace engine
