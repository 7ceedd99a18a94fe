// TouchForwardList: what a touch-blocking layer hands its touches to: an ordered list of
// touch handlers (shared ownership, no duplicates) and the members that took the touch in
// progress. TouchBlockingLayer, the base of both modal layers, uses it.
#pragma once

#include <vector>

namespace engine {
class Event;
class Node;
class Ref;
class TargetedTouchDelegate;
class Touch;
} // namespace engine

class TouchForwardList {
public:
    TouchForwardList() = default;
    TouchForwardList(const TouchForwardList&) = delete;
    TouchForwardList& operator=(const TouchForwardList&) = delete;
    ~TouchForwardList();

    // Null objects, objects without the touch interface and duplicates are skipped.
    void add(engine::Ref* object);
    void remove(engine::Ref* object);
    void removeAll();
    bool contains(engine::Ref* object) const;
    int size() const { return static_cast<int>(members_.size()); }

    // Offers the touch to every member in order (also after one accepted); the ones that
    // accept are remembered for the moves and the end.
    void began(engine::Touch* touch, engine::Event* event);
    void moved(engine::Touch* touch, engine::Event* event);
    void ended(engine::Touch* touch, engine::Event* event);
    void cancelled(engine::Touch* touch, engine::Event* event);

    // Every ancestor of the node (not the node itself) is visible.
    static bool allAncestorsVisible(const engine::Node* node);

private:
    struct Member {
        engine::Ref* ref;                         // retained
        engine::TargetedTouchDelegate* delegate;  // the same object
    };
    int indexOf(engine::Ref* object) const;

    std::vector<Member> members_;
    std::vector<Member> claimed_;  // members_ entries; each retained while claimed
};
