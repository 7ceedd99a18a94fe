// Scheduler: the frame clock of the scene graph. Each frame it steps the actions, then the
// per-frame update(dt) of every scheduled node, then the timed selectors.
//
// Order within a frame (deterministic):
//   1. the ActionManager (when one is attached), see ActionManager.h;
//   2. per-frame updates in ascending priority, equal priorities in scheduling order;
//   3. timed selectors in scheduling order.
// A node unscheduled, removed or destroyed during the frame is skipped from then on;
// anything scheduled during the frame starts on the next frame. Each target is kept alive
// (retained) only while its own update or selector runs, so a node may remove and release
// itself there. Pausing a target pauses its update and its selectors; the paused state is
// also passed in when scheduling (Node passes its own paused flag). Steady frames allocate
// nothing.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager;
class Node;

// A member function of a node taking the seconds since its last call.
using SEL_SCHEDULE = void (Node::*)(float);
#define schedule_selector(_SELECTOR) static_cast<engine::SEL_SCHEDULE>(&_SELECTOR)

// Repeat count meaning "until unscheduled".
constexpr unsigned int kRepeatForever = UINT_MAX - 1;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Stepped first in every update (the director attaches its manager).
    void setActionManager(ActionManager* manager) { actionManager_ = manager; }

    // Per-frame update(dt) of the node. Scheduling a node that is already scheduled changes
    // nothing (its priority and place stay).
    void scheduleUpdateForTarget(Node* target, int priority, bool paused);
    void unscheduleUpdateForTarget(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Timed selector: called every `interval` seconds (0 = every frame) after a first wait
    // of `delay` seconds, `repeat` + 1 times in all (kRepeatForever = until unscheduled).
    // The call receives the seconds since its previous call (since scheduling for the
    // first). Scheduling the same selector again only changes its interval.
    void scheduleSelector(SEL_SCHEDULE selector, Node* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, Node* target, float interval, bool paused)
    {
        scheduleSelector(selector, target, interval, kRepeatForever, 0.0f, paused);
    }
    // The same with a function, identified by (target, key).
    void schedule(std::function<void(float)> callback, Node* target, const std::string& key,
                  float interval, unsigned int repeat, float delay, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, Node* target);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(SEL_SCHEDULE selector, const Node* target) const;
    bool isScheduled(const std::string& key, const Node* target) const;

    // Removes the update and every selector of the node.
    void unscheduleAllForTarget(Node* target);
    // Removes everything (used when the director is reset).
    void unscheduleAll();

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // True when the node is scheduled and paused.
    bool isTargetPaused(const Node* target) const;

    // One frame: actions, updates, selectors.
    void update(float dt);

private:
    struct UpdateEntry {
        Node* target = nullptr;
        int priority = 0;
        uint64_t order = 0;
        bool paused = false;
        bool dead = false;
    };
    struct Timer {
        Node* target = nullptr;
        SEL_SCHEDULE selector = nullptr;
        std::function<void(float)> callback;
        std::string key;
        float interval = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        unsigned int repeat = kRepeatForever;
        unsigned int timesExecuted = 0;
        bool waitingForDelay = false;
        bool paused = false;
        bool dead = false;
    };

    void insertUpdate(UpdateEntry* entry);
    void compactUpdates();
    void compactTimers();
    Timer* findTimer(SEL_SCHEDULE selector, const Node* target) const;
    Timer* findTimer(const std::string& key, const Node* target) const;
    void addTimer(Timer* timer);
    void killTimer(Timer* timer);
    void runTimer(Timer* timer, float dt);

    ActionManager* actionManager_ = nullptr;
    std::vector<UpdateEntry*> updates_;        // sorted by (priority, order)
    std::vector<UpdateEntry*> pendingUpdates_; // scheduled during update()
    std::unordered_map<const Node*, UpdateEntry*> updateByTarget_;
    std::vector<UpdateEntry*> freeUpdates_;
    std::vector<Timer*> timers_;
    std::vector<Timer*> pendingTimers_;
    uint64_t nextOrder_ = 0;
    bool updating_ = false;
    bool updatesDirty_ = false;
    bool timersDirty_ = false;
};

} // namespace engine
