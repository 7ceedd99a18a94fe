/*
 * Holds one object layer's objects and properties in two containers that the group creates and
 * releases itself, and looks entries up by name.
 */
#include "engine/TMXObjectGroup.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

#include <new>

namespace engine {

TMXObjectGroup* TMXObjectGroup::create()
{
    TMXObjectGroup* group = new (std::nothrow) TMXObjectGroup();
    if (group) group->autorelease();
    return group;
}

TMXObjectGroup::TMXObjectGroup() : objects_(new Array()), properties_(new Dictionary()) {}

TMXObjectGroup::~TMXObjectGroup()
{
    safeRelease(objects_);
    safeRelease(properties_);
}

// Scans in array order, so the first of two objects sharing a name wins; no match gives nullptr.
// The static_cast relies on objects_ holding only Dictionary items.
Dictionary* TMXObjectGroup::objectNamed(std::string_view name) const
{
    for (Ref* item : *objects_) {
        Dictionary* object = static_cast<Dictionary*>(item);
        if (object->valueForKey("name")->getString() == name) return object;
    }
    return nullptr;
}

String* TMXObjectGroup::propertyNamed(std::string_view name) const
{
    return properties_->valueForKey(name);
}

} // namespace engine
