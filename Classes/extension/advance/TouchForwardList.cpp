#include "extension/advance/TouchForwardList.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/TouchDelegate.h"

TouchForwardList::~TouchForwardList()
{
    for (Member& m : claimed_) m.ref->release();
    claimed_.clear();
    removeAll();
}

int TouchForwardList::indexOf(engine::Ref* object) const
{
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i].ref == object) return static_cast<int>(i);
    return -1;
}

bool TouchForwardList::contains(engine::Ref* object) const
{
    return indexOf(object) >= 0;
}

void TouchForwardList::add(engine::Ref* object)
{
    if (!object || contains(object)) return;
    auto* delegate = dynamic_cast<engine::TargetedTouchDelegate*>(object);
    if (!delegate) return;
    object->retain();
    members_.push_back(Member{object, delegate});
}

void TouchForwardList::remove(engine::Ref* object)
{
    int index = indexOf(object);
    if (index < 0) return;
    engine::Ref* ref = members_[index].ref;
    members_.erase(members_.begin() + index);
    ref->release();
}

void TouchForwardList::removeAll()
{
    std::vector<Member> old;
    old.swap(members_);
    for (Member& m : old) m.ref->release();
}

void TouchForwardList::began(engine::Touch* touch, engine::Event* event)
{
    // A member's handler may change the list (a button that closes its dialog): walk a
    // snapshot index by index and keep each member alive around its call.
    for (size_t i = 0; i < members_.size(); ++i) {
        Member m = members_[i];
        m.ref->retain();
        if (m.delegate->ccTouchBegan(touch, event)) claimed_.push_back(m);  // keeps the retain
        else m.ref->release();
    }
}

void TouchForwardList::moved(engine::Touch* touch, engine::Event* event)
{
    for (size_t i = 0; i < claimed_.size(); ++i) claimed_[i].delegate->ccTouchMoved(touch, event);
}

void TouchForwardList::ended(engine::Touch* touch, engine::Event* event)
{
    std::vector<Member> claimed;
    claimed.swap(claimed_);
    for (Member& m : claimed) m.delegate->ccTouchEnded(touch, event);
    for (Member& m : claimed) m.ref->release();
    if (claimed_.empty()) claimed_.swap(claimed), claimed_.clear();  // keep the storage
}

void TouchForwardList::cancelled(engine::Touch* touch, engine::Event* event)
{
    std::vector<Member> claimed;
    claimed.swap(claimed_);
    for (Member& m : claimed) m.delegate->ccTouchCancelled(touch, event);
    for (Member& m : claimed) m.ref->release();
    if (claimed_.empty()) claimed_.swap(claimed), claimed_.clear();
}

bool TouchForwardList::allAncestorsVisible(const engine::Node* node)
{
    if (!node) return false;
    for (const engine::Node* p = node->getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}
