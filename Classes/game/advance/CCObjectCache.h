// CCObjectCache: an integer-keyed cache holding one reference to each stored object
// (the prebuilt UI layouts kept between scenes).
#pragma once

#include <map>

#include "engine/Ref.h"

class CCObjectCache : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(CCObjectCache)
    ~CCObjectCache() override;
    bool init() { return true; }

    engine::Ref* getObj(int key) const;
    // Stores and retains; an object already under the key is released. Null is refused.
    void putObj(int key, engine::Ref* object);
    void clearAll();
    int count() const { return static_cast<int>(objects_.size()); }

private:
    std::map<int, engine::Ref*> objects_;
};
