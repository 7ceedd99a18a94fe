/*
 * Builds a map node from parsed map info, adding one child node per tile layer. Both public create
 * functions parse first and then share createWithMapInfo. The node retains the info, and the size,
 * property and object group getters read straight from it, so they need a successful init. Layers
 * are instead looked up among the node's children.
 */
#include "engine/TMXTiledMap.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "engine/TMXLayer.h"
#include "engine/TMXMapInfo.h"
#include "engine/TMXObjectGroup.h"

#include <climits>
#include <new>

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile)
{
    return createWithMapInfo(TMXMapInfo::create(tmxFile), tmxFile);
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& xml, const std::string& tmxFile)
{
    return createWithMapInfo(TMXMapInfo::createWithXML(xml.data(), xml.size(), tmxFile), tmxFile);
}

TMXTiledMap* TMXTiledMap::createWithMapInfo(TMXMapInfo* info, const std::string& tmxFile)
{
    if (!info) return nullptr;  // the reader has said why
    TMXTiledMap* map = new (std::nothrow) TMXTiledMap();
    if (map && map->initWithMapInfo(info)) {
        map->autorelease();
        return map;
    }
    // The map has not been autoreleased on this path, so it is deleted directly; its destructor
    // drops any info already retained.
    delete map;
    logAt(LogLevel::Warning, "TMX: cannot build a map node from \"%s\"", tmxFile.c_str());
    return nullptr;
}

TMXTiledMap::~TMXTiledMap()
{
    safeRelease(mapInfo_);
}

// One layer that cannot be created fails the whole map.
bool TMXTiledMap::initWithMapInfo(TMXMapInfo* mapInfo)
{
    if (!Node::init()) return false;
    retainAssign(mapInfo_, mapInfo);
    setContentSize(mapInfo->getPixelSize());
    int index = 0;
    for (const auto& layerInfo : mapInfo->getLayers()) {
        TMXLayer* layer = TMXLayer::create(mapInfo, *layerInfo);
        if (!layer) return false;
        // Lowest z-orders: the tile layers stay under anything else added to the map.
        addChild(layer, INT_MIN + index, index);
        ++index;
    }
    return true;
}

const Size& TMXTiledMap::getMapSize() const
{
    return mapInfo_->getMapSize();
}

const Size& TMXTiledMap::getTileSize() const
{
    return mapInfo_->getTileSize();
}

TMXLayer* TMXTiledMap::layerNamed(std::string_view name) const
{
    for (Node* child : getChildren()) {
        // Other kinds of node may be added to the map as children, so each is tested and
        // non-layers are skipped.
        TMXLayer* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::objectGroupNamed(std::string_view name) const
{
    for (Ref* item : *mapInfo_->getObjectGroups()) {
        TMXObjectGroup* group = static_cast<TMXObjectGroup*>(item);
        if (group->getGroupName() == name) return group;
    }
    return nullptr;
}

Array* TMXTiledMap::getObjectGroups() const
{
    return mapInfo_->getObjectGroups();
}

Dictionary* TMXTiledMap::getProperties() const
{
    return mapInfo_->getProperties();
}

String* TMXTiledMap::propertyNamed(std::string_view name) const
{
    return mapInfo_->getProperties()->valueForKey(name);
}

Dictionary* TMXTiledMap::propertiesForGID(uint32_t gid) const
{
    // The bits outside GidMask are dropped first, so a gid carrying extra flags finds the same
    // properties as the plain one.
    uint32_t id = gid & tmx::GidMask;
    // The dictionary is keyed by int, so an id above INT_MAX must not reach the cast below.
    if (id > static_cast<uint32_t>(INT_MAX)) return nullptr;
    return dynamic_cast<Dictionary*>(mapInfo_->getTileProperties()->objectForKey(static_cast<int>(id)));
}

} // namespace engine
