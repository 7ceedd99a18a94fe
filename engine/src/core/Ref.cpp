/*
 * Counts the references to a heap object, which deletes itself when release brings the count to
 * zero; autorelease registers the object with the shared pool.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain()
{
    ++referenceCount_;
}

void Ref::release()
{
    if (referenceCount_ == 0) {
        assertLog("Ref::release: reference count is already zero");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().addObject(this);
    return this;
}

} // namespace engine
