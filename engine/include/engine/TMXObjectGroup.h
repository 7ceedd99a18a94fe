// TMXObjectGroup: one object layer of a tile map. Each object is a Dictionary of Strings
// with "name", "type", "id", "x", "y", "width", "height" and its custom properties;
// "x", "y" are the lower-left corner in map coordinates with y up (map pixel height - TMX
// y - height; tile objects, whose TMX y is already their bottom, give map height - y).
// Numbers are written as the shortest text that reads back exactly ("64", "12.5").
// Shapes add "shape" ("ellipse", "point", "polygon", "polyline") and for polygons and
// polylines "points" as written in the file (relative to the object, y down).
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Array;
class Dictionary;
class String;

class TMXObjectGroup : public Ref {
public:
    static TMXObjectGroup* create();
    TMXObjectGroup();
    ~TMXObjectGroup() override;
    TMXObjectGroup(const TMXObjectGroup&) = delete;
    TMXObjectGroup& operator=(const TMXObjectGroup&) = delete;

    const std::string& getGroupName() const { return groupName_; }
    void setGroupName(const std::string& name) { groupName_ = name; }

    // The first object with that name; null when none.
    Dictionary* objectNamed(std::string_view name) const;
    // Every object in file order (Dictionaries); never null.
    Array* getObjects() const { return objects_; }

    Dictionary* getProperties() const { return properties_; }
    // A group property; the empty String when missing.
    String* propertyNamed(std::string_view name) const;

    // Layer offset in pixels (x right, y down as Tiled stores it).
    const Vec2& getPositionOffset() const { return positionOffset_; }
    void setPositionOffset(const Vec2& offset) { positionOffset_ = offset; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    uint8_t getOpacity() const { return opacity_; }
    void setOpacity(uint8_t opacity) { opacity_ = opacity; }

private:
    std::string groupName_;
    Array* objects_ = nullptr;
    Dictionary* properties_ = nullptr;
    Vec2 positionOffset_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
};

} // namespace engine
