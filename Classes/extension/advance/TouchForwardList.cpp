/*
 * Shares touches among several handlers and remembers, for each touch id, which of them accepted.
 * began turns accepting members into entries of claims_; moved, ended and cancelled reach only the
 * claims with the same id. Membership and claims hold separate retains, so a member removed during
 * a touch still receives its end.
 */
#include "extension/advance/TouchForwardList.h"

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"

namespace {

int idOf(const engine::Touch* touch)
{
    return touch ? touch->getID() : -1;
}

} // namespace

TouchForwardList::~TouchForwardList()
{
    // Claims still open are released without telling their members that the touch ended.
    for (Claim& claim : claims_) claim.member.ref->release();
    claims_.clear();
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
    // The pointer is copied and the entry erased before the release, because releasing may destroy
    // the object, whose destructor could call back into this list.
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
        if (m.delegate->ccTouchBegan(touch, event)) claims_.push_back(Claim{m, idOf(touch)});  // keeps the retain
        else m.ref->release();
    }
}

void TouchForwardList::moved(engine::Touch* touch, engine::Event* event)
{
    const int id = idOf(touch);
    for (size_t i = 0; i < claims_.size(); ++i)
        if (claims_[i].touchId == id) claims_[i].member.delegate->ccTouchMoved(touch, event);
}

void TouchForwardList::ended(engine::Touch* touch, engine::Event* event)
{
    finish(touch, event, false);
}

void TouchForwardList::cancelled(engine::Touch* touch, engine::Event* event)
{
    finish(touch, event, true);
}

void TouchForwardList::finish(engine::Touch* touch, engine::Event* event, bool cancelled)
{
    // The touch's claims leave the list before any handler runs: a handler may start or end
    // other touches, or change the list.
    const int id = idOf(touch);
    std::vector<Member> ending;
    // Taking the storage into a local leaves ending_ empty, so a nested finish started by a
    // handler works on its own vector.
    ending.swap(ending_);
    ending.clear();
    size_t kept = 0;
    for (size_t i = 0; i < claims_.size(); ++i) {
        // Compacts in place: with claims for ids 0, 1, 0 and touch 0 ending, two members move to
        // ending, the claim of id 1 lands in slot 0, and the last two slots are erased.
        if (claims_[i].touchId == id) ending.push_back(claims_[i].member);
        else claims_[kept++] = claims_[i];
    }
    claims_.erase(claims_.begin() + static_cast<long>(kept), claims_.end());
    for (Member& m : ending) {
        if (cancelled) m.delegate->ccTouchCancelled(touch, event);
        else m.delegate->ccTouchEnded(touch, event);
    }
    for (Member& m : ending) m.ref->release();
    ending.clear();
    // A nested finish may have stored a vector here already; the larger one is kept.
    if (ending_.capacity() < ending.capacity()) ending_.swap(ending);  // keep the storage
}

bool TouchForwardList::allAncestorsVisible(const engine::Node* node)
{
    if (!node) return false;
    for (const engine::Node* p = node->getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    return true;
}
