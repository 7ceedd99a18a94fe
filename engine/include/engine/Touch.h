// Touch: one finger on the screen from its begin to its end or cancel. The same object
// (stable id, reference counted) is handed to every call-back of that finger, so handlers
// may keep it in retained lists. Locations are design points, y up, origin lower-left.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // Set by the dispatcher: a new finger at `point`, and a later position of it.
    void setTouchInfo(int id, const Vec2& point);
    void moveTo(const Vec2& point);

private:
    int id_ = -1;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

// Touch call-backs carry an event object; it holds nothing.
class Event {
};

} // namespace engine
