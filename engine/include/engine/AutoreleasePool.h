// AutoreleasePool: holds the references handed over by Ref::autorelease() and releases
// them when the frame ends (the director drains it after every frame).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void addObject(Ref* object);
    // Releases every object added so far. Objects autoreleased while draining are kept
    // for the next drain. Keeps its storage, so a steady frame allocates nothing.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

} // namespace engine
