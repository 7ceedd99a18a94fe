// TMXMapInfo: the parsed contents of a TMX tile map (orthogonal): map and tile size,
// tilesets, tile layers with their gids, object groups and property dictionaries. The
// tile-map node is built from it; tools and tests may read it without any drawing.
//
// Tile data may be CSV, base64 (plain, zlib or gzip) or <tile gid="..."/> elements.
// Gids keep Tiled's flip flags in their top four bits; tileGID() style accessors mask
// them off. Property values are Strings holding the text; bool properties read as "1"/"0".
// Sizes are checked before anything is allocated: more than MaxTiles tiles in a layer,
// more tiles in the data than the layer holds, or fewer, refuse the whole map.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Array;
class Dictionary;
class String;
class TMXObjectGroup;

namespace tmx {
constexpr uint32_t FlippedHorizontally = 0x80000000u;
constexpr uint32_t FlippedVertically = 0x40000000u;
constexpr uint32_t FlippedDiagonally = 0x20000000u;
constexpr uint32_t RotatedHexagonal120 = 0x10000000u;
constexpr uint32_t FlagsMask = 0xF0000000u;
constexpr uint32_t GidMask = 0x0FFFFFFFu;
// The most tiles one layer may have, and the most layers, tilesets and objects a map may have.
constexpr long long MaxTiles = 1000000;
constexpr int MaxLayers = 256;
constexpr int MaxTilesets = 256;
constexpr int MaxObjects = 100000;
} // namespace tmx

enum class TMXOrientation { Orthogonal, Isometric, Staggered, Hexagonal };

// One tileset: a picture cut into tiles of tileSize, with margin and spacing in pixels.
struct TMXTilesetInfo {
    TMXTilesetInfo() = default;
    ~TMXTilesetInfo();
    TMXTilesetInfo(const TMXTilesetInfo&) = delete;
    TMXTilesetInfo& operator=(const TMXTilesetInfo&) = delete;

    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    int spacing = 0;
    int margin = 0;
    // The picture: an asset name resolved against the map file's folder (or an absolute
    // path when the map was read from one); empty when the tileset has none.
    std::string imageSource;
    Size imageSize;   // as the file declares it (0 when not declared)
    int tileCount = 0;
    int columns = 0;  // tiles per row of the picture
    Vec2 tileOffset;  // drawing offset in pixels, x right, y down (as Tiled stores it)
    Dictionary* properties = nullptr;  // retained; never null after parsing

    bool containsGID(uint32_t gid) const;
    // The tile's rectangle in the picture, pixels from its top-left corner. `imageWidth`
    // is the real picture width when known (0: use the declared size and columns).
    Rect rectForGID(uint32_t gid, float imageWidth = 0) const;
};

// One tile layer: columns x rows gids, row by row from the top-left tile.
struct TMXLayerInfo {
    TMXLayerInfo() = default;
    ~TMXLayerInfo();
    TMXLayerInfo(const TMXLayerInfo&) = delete;
    TMXLayerInfo& operator=(const TMXLayerInfo&) = delete;

    std::string name;
    int columns = 0;
    int rows = 0;
    std::vector<uint32_t> tiles;  // with flip flags
    bool visible = true;
    uint8_t opacity = 255;
    Vec2 offset;  // pixels, x right, y down
    Dictionary* properties = nullptr;  // retained; never null after parsing
};

class TMXMapInfo : public Ref {
public:
    ~TMXMapInfo() override;

    // Reads a TMX file (asset name or absolute path); null with a log line naming the
    // file when it is missing, unparsable, of an unsupported kind or of absurd size.
    static TMXMapInfo* create(const std::string& tmxFile);
    // Parses TMX text; `tmxFile` names it in log lines and relative image and tileset
    // paths resolve against its folder.
    static TMXMapInfo* createWithXML(const char* xml, std::size_t length, const std::string& tmxFile);

    const std::string& getFilename() const { return filename_; }
    TMXOrientation getOrientation() const { return orientation_; }
    // Columns and rows.
    const Size& getMapSize() const { return mapSize_; }
    const Size& getTileSize() const { return tileSize_; }
    // columns x tile width, rows x tile height.
    Size getPixelSize() const { return Size(mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height); }

    const std::vector<std::unique_ptr<TMXLayerInfo>>& getLayers() const { return layers_; }
    // Sorted by first gid.
    const std::vector<std::unique_ptr<TMXTilesetInfo>>& getTilesets() const { return tilesets_; }
    // The tileset a gid (flags allowed) belongs to; null for 0 or an unknown gid.
    const TMXTilesetInfo* tilesetForGID(uint32_t gid) const;
    // TMXObjectGroup elements in file order; never null.
    Array* getObjectGroups() const { return objectGroups_; }
    // Map properties (string keys) and tile properties (int keys: gid -> Dictionary).
    Dictionary* getProperties() const { return properties_; }
    Dictionary* getTileProperties() const { return tileProperties_; }

private:
    friend class TMXParser;
    TMXMapInfo();

    std::string filename_;
    TMXOrientation orientation_ = TMXOrientation::Orthogonal;
    Size mapSize_;
    Size tileSize_;
    std::vector<std::unique_ptr<TMXLayerInfo>> layers_;
    std::vector<std::unique_ptr<TMXTilesetInfo>> tilesets_;
    Array* objectGroups_ = nullptr;
    Dictionary* properties_ = nullptr;
    Dictionary* tileProperties_ = nullptr;
};

} // namespace engine
