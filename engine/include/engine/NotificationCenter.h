// NotificationCenter: named notifications (the renderer posts "event_come_to_foreground"
// when the surface comes back). Observers are identified by an owner pointer and a name;
// observers may be added or removed while a notification is being posted (an observer
// added then is not called for it, one removed then is not called any more).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // One observer per (owner, name); adding the same pair again replaces its call-back.
    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeObserver(const void* owner, const std::string& name);
    // Removes every observer of the owner; returns how many there were.
    int removeAllObservers(const void* owner);
    // Calls every observer of the name, in the order they were added.
    void postNotification(const std::string& name, Ref* object = nullptr);
    int getObserverCount() const;

private:
    struct Observer {
        const void* owner = nullptr;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;
};

} // namespace engine
