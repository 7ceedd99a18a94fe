// RemoveSelfAndClean: an instant action that removes its node from the node's parent with
// clean-up (every action and schedule of the node and its children stops). Put at the end
// of a sequence, it makes a node disappear once its animation is over.
#pragma once

#include "engine/Action.h"

class RemoveSelfAndClean : public engine::ActionInstant {
public:
    static RemoveSelfAndClean* create();
    static RemoveSelfAndClean* action() { return create(); }

    void update(float t) override;
    engine::ActionInstant* reverse() const override { return nullptr; }
    RemoveSelfAndClean* clone() const override { return create(); }
};
