// Shared helper of the action creators: construct, initialise, autorelease, or nothing.
#pragma once

#include <new>

namespace engine {

template <typename T, typename Init>
T* createAction(Init&& init)
{
    T* action = new (std::nothrow) T();
    if (action && init(*action)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

} // namespace engine
