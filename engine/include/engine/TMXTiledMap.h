// TMXTiledMap: a tile map from a TMX file as a node. Its tile layers are its children in
// file order, at z-orders from the lowest int upward, so they draw under anything else
// added to the map. Content size = columns x tile width, rows x tile height.
#pragma once

#include "engine/Node.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Array;
class Dictionary;
class String;
class TMXLayer;
class TMXMapInfo;
class TMXObjectGroup;

class TMXTiledMap : public Node {
public:
    // Null and a log line naming the file when it cannot be read or is refused.
    static TMXTiledMap* create(const std::string& tmxFile);
    static TMXTiledMap* createWithXML(const std::string& xml, const std::string& tmxFile);
    ~TMXTiledMap() override;

    // Columns and rows; tile size in pixels (one pixel is one point).
    const Size& getMapSize() const;
    const Size& getTileSize() const;
    TMXMapInfo* getMapInfo() const { return mapInfo_; }

    // The tile layer with that name; null when none.
    TMXLayer* layerNamed(std::string_view name) const;
    // The object group with that name; null when none.
    TMXObjectGroup* objectGroupNamed(std::string_view name) const;
    // Every object group in file order; never null.
    Array* getObjectGroups() const;

    Dictionary* getProperties() const;
    // A map property; the empty String when missing.
    String* propertyNamed(std::string_view name) const;
    // The properties of a tile (flags allowed); null when it has none.
    Dictionary* propertiesForGID(uint32_t gid) const;

private:
    TMXTiledMap() = default;
    // The node for map data read from tmxFile; null when there is none (the reader logged
    // why) or when the node cannot be built (logged here).
    static TMXTiledMap* createWithMapInfo(TMXMapInfo* info, const std::string& tmxFile);
    bool initWithMapInfo(TMXMapInfo* mapInfo);

    TMXMapInfo* mapInfo_ = nullptr;  // retained
};

} // namespace engine
