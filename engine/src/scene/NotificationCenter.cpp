/*
 * Delivers named notifications to callbacks, each registered under an owner and a name. Observers
 * sit in one list and are called in the order they were added. Removal only marks an entry; the
 * list is closed up once no post is running, so callbacks may add, remove or post again while a
 * post walks the list.
 */
#include "engine/NotificationCenter.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback callback)
{
    for (Observer& observer : observers_) {
        // A live pair of owner and name is unique: registering it again swaps the callback and
        // keeps its place in the order.
        if (!observer.removed && observer.owner == owner && observer.name == name) {
            observer.callback = std::move(callback);
            return;
        }
    }
    observers_.push_back({owner, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name)
{
    for (Observer& observer : observers_) {
        if (observer.owner == owner && observer.name == name) observer.removed = true;
    }
    compact();
}

int NotificationCenter::removeAllObservers(const void* owner)
{
    int count = 0;
    for (Observer& observer : observers_) {
        if (observer.owner == owner && !observer.removed) {
            observer.removed = true;
            ++count;
        }
    }
    compact();
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // A depth rather than a flag: a post made inside a callback must not let the list be compacted
    // under the outer loop.
    ++posting_;
    // By index and up to the count at the start: observers added meanwhile wait.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count && i < observers_.size(); ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        Callback callback = observers_[i].callback;  // survives its own removal
        callback(object);
    }
    --posting_;
    compact();
}

int NotificationCenter::getObserverCount() const
{
    int count = 0;
    for (const Observer& observer : observers_) {
        if (!observer.removed) ++count;
    }
    return count;
}

void NotificationCenter::compact()
{
    // Moving entries now would shift the indices a running post relies on; the outermost post
    // compacts when it ends.
    if (posting_ > 0) return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < observers_.size(); ++read) {
        if (!observers_[read].removed) {
            if (write != read) observers_[write] = std::move(observers_[read]);
            ++write;
        }
    }
    observers_.resize(write);
}

} // namespace engine
