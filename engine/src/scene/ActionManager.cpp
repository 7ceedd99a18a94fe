#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager()
{
    elements_.reserve(64);
    releaseLater_.reserve(64);
    dropped_.reserve(64);
}

ActionManager::~ActionManager()
{
    removeAllActions();
    for (Element* element : freeElements_) delete element;
}

ActionManager::Element* ActionManager::find(const Node* target) const
{
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

ActionManager::Element* ActionManager::takeElement()
{
    if (freeElements_.empty()) return new Element();
    Element* element = freeElements_.back();
    freeElements_.pop_back();
    return element;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        assertLog("ActionManager::addAction: action and target must not be null");
        return;
    }
    Element* element = find(target);
    if (!element) {
        element = takeElement();
        element->target = target;
        element->paused = paused;
        element->running = 0;
        element->actions.clear();
        target->retain();
        byTarget_[target] = element;
        if (!element->inList) {
            element->inList = true;
            elements_.push_back(element);
        }
    } else {
        if (element->running == 0) element->paused = paused;
        for (Action* running : element->actions) {
            if (running == action) {
                assertLog("ActionManager::addAction: the action is already running on this node");
                return;
            }
        }
    }
    action->retain();
    element->actions.push_back(action);
    ++element->running;
    action->startWithTarget(target);
}

void ActionManager::removeSlot(Element* element, std::size_t index)
{
    Action* action = element->actions[index];
    if (!action) return;
    element->actions[index] = nullptr;
    --element->running;
    needsCompaction_ = true;
    action->stop();
    action->release();
}

void ActionManager::removeAllActions()
{
    // Copy the targets first: stopping may add or remove elements.
    std::vector<Node*> targets;
    targets.reserve(elements_.size());
    for (Element* element : elements_) {
        if (element->target) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) removeSlot(element, i);
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Node* target = action->getOriginalTarget();
    Element* element = target ? find(target) : nullptr;
    if (element) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] == action) {
                removeSlot(element, i);
                if (!updating_) compact();
                return;
            }
        }
    }
    // The original target may have been changed by hand: search everywhere.
    for (Element* other : elements_) {
        if (!other->target) continue;
        for (std::size_t i = 0; i < other->actions.size(); ++i) {
            if (other->actions[i] == action) {
                removeSlot(other, i);
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeSlot(element, i);
            if (!updating_) compact();
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const
{
    Element* element = find(target);
    return element && element->paused;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = find(target);
    return element ? element->running : 0;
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
    updating_ = true;
    // Elements and actions added during the loop wait for the next frame.
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e];
        Node* target = element->target;
        if (!target || element->paused || element->running == 0) continue;
        target->retain();
        const std::size_t actionCount = element->actions.size();
        for (std::size_t i = 0; i < actionCount && !element->paused; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            action->retain();
            action->step(dt);
            // The step may have removed the action (its slot is then null or reused).
            if (i < element->actions.size() && element->actions[i] == action && action->isDone()) {
                removeSlot(element, i);
            }
            action->release();
            if (element->target != target) break;  // the element was dropped and reused
        }
        releaseLater_.push_back(target);
    }
    updating_ = false;
    compact();
    // Releasing may destroy nodes, whose destructors may call back into the manager.
    for (std::size_t i = 0; i < releaseLater_.size(); ++i) releaseLater_[i]->release();
    releaseLater_.clear();
}

void ActionManager::compact()
{
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::size_t write = 0;
    for (std::size_t read = 0; read < elements_.size(); ++read) {
        Element* element = elements_[read];
        std::size_t w = 0;
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i]) element->actions[w++] = element->actions[i];
        }
        element->actions.resize(w);
        if (element->actions.empty()) {
            if (element->target) {
                byTarget_.erase(element->target);
                dropped_.push_back(element->target);
                element->target = nullptr;
            }
            element->inList = false;
            element->paused = false;
            element->running = 0;
            freeElements_.push_back(element);
        } else {
            elements_[write++] = element;
        }
    }
    elements_.resize(write);
    // Releasing may destroy a node whose destructor comes back here: only the outermost
    // call walks and clears the list, by index, as it may grow meanwhile.
    if (releasingDropped_) return;
    releasingDropped_ = true;
    for (std::size_t i = 0; i < dropped_.size(); ++i) dropped_[i]->release();
    dropped_.clear();
    releasingDropped_ = false;
}

} // namespace engine
