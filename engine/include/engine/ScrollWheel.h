// ScrollWheel: where the desktop launcher hands on mouse-wheel turns, which have no touch
// counterpart. Listeners (scrolling lists) register while they are on screen; a turn goes
// to them newest first until one takes it. Notches are positive when the wheel turns away
// from the user; the point is in design points (y up).
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class ScrollWheel {
public:
    using Listener = std::function<bool(const Vec2& designPoint, float notches)>;

    static void addListener(const void* owner, Listener listener)
    {
        removeListener(owner);
        listeners().emplace_back(owner, std::move(listener));
    }
    static void removeListener(const void* owner)
    {
        auto& all = listeners();
        all.erase(std::remove_if(all.begin(), all.end(), [owner](const auto& l) { return l.first == owner; }), all.end());
    }
    // True when a listener took the turn.
    static bool dispatch(const Vec2& designPoint, float notches)
    {
        const auto snapshot = listeners();  // a listener may leave the screen while it scrolls
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
            if (it->second(designPoint, notches)) return true;
        return false;
    }
    static int listenerCount() { return static_cast<int>(listeners().size()); }

private:
    static std::vector<std::pair<const void*, Listener>>& listeners()
    {
        static std::vector<std::pair<const void*, Listener>> all;
        return all;
    }
};

} // namespace engine
