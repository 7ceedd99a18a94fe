// TouchForwardList: what a touch-blocking layer hands its touches to: an ordered list of
// touch handlers (shared ownership, no duplicates) and, for each finger down, the members
// that took its touch. TouchBlockingLayer, the base of both modal layers, uses it.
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
    // accept are remembered for that touch's moves and its end (other fingers' ends leave
    // them be, so a finger lifted elsewhere never strands a press in progress).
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
    struct Claim {
        Member member;  // retained while claimed
        int touchId;
    };
    int indexOf(engine::Ref* object) const;
    // Hands the touch's end (or cancel) to the members that took it, and forgets them.
    void finish(engine::Touch* touch, engine::Event* event, bool cancelled);

    std::vector<Member> members_;
    std::vector<Claim> claims_;
    std::vector<Member> ending_;  // storage for finish, kept between touches
};
