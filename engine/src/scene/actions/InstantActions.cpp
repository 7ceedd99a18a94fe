// Place, Show, Hide and RemoveSelf: one-shot changes of the target node.
#include "engine/ActionInstant.h"

#include "ActionCreate.h"
#include "engine/Node.h"

namespace engine {

Place* Place::create(const Vec2& position)
{
    return createAction<Place>([&](Place& a) {
        a.position_ = position;
        return true;
    });
}

Place* Place::clone() const
{
    return Place::create(position_);
}

void Place::update(float)
{
    // The position is absolute and progress is ignored, so running it again gives the same result.
    // A target must be set first.
    getTarget()->setPosition(position_);
}

Show* Show::create()
{
    return createAction<Show>([](Show&) { return true; });
}

Show* Show::clone() const
{
    return Show::create();
}

// Reversing always hides; a node already visible before Show ran is not restored to that state.
ActionInstant* Show::reverse() const
{
    return Hide::create();
}

void Show::update(float)
{
    getTarget()->setVisible(true);
}

Hide* Hide::create()
{
    return createAction<Hide>([](Hide&) { return true; });
}

Hide* Hide::clone() const
{
    return Hide::create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

void Hide::update(float)
{
    getTarget()->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAction<RemoveSelf>([cleanup](RemoveSelf& a) {
        a.cleanup_ = cleanup;
        return true;
    });
}

RemoveSelf* RemoveSelf::clone() const
{
    return RemoveSelf::create(cleanup_);
}

void RemoveSelf::update(float)
{
    // Clean-up stops this action and whatever holds it; nothing may follow the call.
    Node* target = getTarget();
    // A node without a parent is left as it is, so running this on a detached node does nothing.
    // The target is read once, as the removal may stop this action.
    if (target && target->getParent()) target->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
