// Ref: the reference-counted base of every engine and game object.
// A new object starts with one reference owned by its creator. autorelease() hands that
// reference to the frame's AutoreleasePool, which releases it when the frame ends.
#pragma once

#include <new>

namespace engine {

class Ref {
public:
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref();

private:
    unsigned int referenceCount_ = 1;
};

// Releases an object and clears the pointer; nothing happens for a null pointer.
template <typename T>
inline void safeRelease(T*& object)
{
    if (object) {
        object->release();
        object = nullptr;
    }
}

// Retaining assignment: retains the new object, releases the old one. Setting the same
// object again changes nothing.
template <typename T>
inline void retainAssign(T*& slot, T* value)
{
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace engine

// The create-and-init convention: construct, run init(), return an autoreleased object,
// or nothing when init() fails.
#define ENGINE_CREATE_FUNC(Type)                        \
    static Type* create()                               \
    {                                                   \
        Type* object = new (std::nothrow) Type();       \
        if (object && object->init()) {                 \
            object->autorelease();                      \
            return object;                              \
        }                                               \
        delete object;                                  \
        return nullptr;                                 \
    }
