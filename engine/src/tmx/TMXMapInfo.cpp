/*
 * Reads TMX map text into tilesets, tile layers, object groups and properties, using a TinyXML
 * document as the step between. The text is checked for nesting depth and UTF-8 before the
 * document is built; then the parser walks the children of the root and fills the map in file
 * order. The first error is kept, false travels back up the calls, and the half-filled map is
 * released. Tilesets are sorted by first gid at the end of the parse, and finding the tileset of a
 * gid relies on that order.
 */
#include "engine/TMXMapInfo.h"

#include "TMXTileData.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "engine/TMXObjectGroup.h"
#include "engine/XmlPrecheck.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {

namespace {

// Applies to the map and to each external tileset, and is checked on the raw text before TinyXML
// sees it.
constexpr int MaxXmlDepth = 64;
constexpr int MaxTileSide = 4096;  // pixels of one tile
// Two sides at this limit multiply to 10^12, which a long long holds, so the product can be
// compared with tmx::MaxTiles after the multiplication.
constexpr int MaxSide = 1000000;   // columns or rows

// The shortest text that reads back to the same double; integers without a fraction.
std::string numberText(double value)
{
    char text[64];
    // Below 1e15 a whole number is exact both as double and as long long, so 32.0 becomes "32".
    // Infinity and NaN fail this test and are written by the loop.
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
        return text;
    }
    // Tries more digits until the text reads back equal: 12.5 gives "1e+01", then "12", then
    // "12.5". Seventeen digits are enough for any finite double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// A missing attribute reads as empty text, so the result can go straight into a std::string or a
// format. Where missing and empty differ, callers ask hasAttribute().
const char* attribute(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

bool hasAttribute(const TiXmlElement* element, const char* name)
{
    return element->Attribute(name) != nullptr;
}

double doubleAttribute(const TiXmlElement* element, const char* name, double fallback = 0)
{
    const char* value = element->Attribute(name);
    // The fallback is for a missing attribute only; text that is not a number reads as 0.
    return value ? std::strtod(value, nullptr) : fallback;
}

// An integer attribute; false when present but not a whole number in [low, high].
bool intAttribute(const TiXmlElement* element, const char* name, long long low, long long high, long long& out,
                  long long fallback = 0)
{
    const char* value = element->Attribute(name);
    if (!value) {
        // The fallback is not checked against the range. Callers use that for required values:
        // they pass -1 with a lower limit of 1 and then test for less than 1, which catches the
        // missing attribute.
        out = fallback;
        return true;
    }
    char* end = nullptr;
    long long parsed = std::strtoll(value, &end, 10);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // No digits at all, as in an empty value, leaves end at value. "12 " is accepted and "12px" is
    // not. A number too long for long long is clamped by strtoll and then fails the range. On
    // failure out is left as it was.
    if (end == value || (end && *end) || parsed < low || parsed > high) return false;
    out = parsed;
    return true;
}

uint8_t opacityOf(const TiXmlElement* element)
{
    double opacity = doubleAttribute(element, "opacity", 1.0);
    // The negated test lets NaN through to 0, so lround below receives a value from 0 to 255. For
    // example 0.5 gives 127.5 and is rounded to 128.
    if (!(opacity >= 0)) opacity = 0;  // also NaN
    if (opacity > 1) opacity = 1;
    return static_cast<uint8_t>(std::lround(opacity * 255.0));
}

std::string textOf(const TiXmlElement* element)
{
    std::string text;
    // Text may come in several pieces, split by comments or elements; the direct pieces are joined
    // in order and text inside child elements is left out.
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling())
        if (const TiXmlText* piece = child->ToText()) text += piece->ValueStr();
    return text;
}

// <properties><property name type value/>...</properties> into dictionary.
void readProperties(const TiXmlElement* owner, Dictionary* dictionary)
{
    const TiXmlElement* properties = owner->FirstChildElement("properties");
    if (!properties) return;
    for (const TiXmlElement* property = properties->FirstChildElement("property"); property;
         property = property->NextSiblingElement("property")) {
        std::string type = attribute(property, "type");
        // Multi-line properties carry their value as element text instead of an attribute.
        std::string value = hasAttribute(property, "value") ? attribute(property, "value") : textOf(property);
        // Both spellings of true are stored as "1" and everything else as "0", so readers of the
        // dictionary meet one form.
        if (type == "bool") value = value == "true" || value == "1" ? "1" : "0";
        dictionary->setObject(String::create(value), attribute(property, "name"));
    }
}

// Text is kept exactly (multi-line properties); TinyXML condenses white space by default.
class KeepWhiteSpace {
public:
    // The white space setting is static in TinyXML and so applies to every document. It is changed
    // only while an object of this class lives and then put back to what it was.
    KeepWhiteSpace() : previous_(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
    ~KeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(previous_); }

private:
    bool previous_;
};

} // namespace

TMXTilesetInfo::~TMXTilesetInfo()
{
    safeRelease(properties);
}

bool TMXTilesetInfo::containsGID(uint32_t gid) const
{
    gid &= tmx::GidMask;
    // A tile count of 0 means the file gave none, and the range is then open upwards. With first
    // gid 1 and 64 tiles, gids 1 to 64 belong here. The sum is unsigned, like the gids.
    return gid >= firstGid && (tileCount <= 0 || gid < firstGid + static_cast<uint32_t>(tileCount));
}

// Finds a tile's rectangle in the picture, counting left to right and then down. With first gid 1,
// tiles of 32, no margin or spacing and a width of 256, gid 10 is local tile 9; eight fit in a
// row, so it lies at (32, 32). A gid below the first falls back to tile 0.
Rect TMXTilesetInfo::rectForGID(uint32_t gid, float imageWidth) const
{
    gid &= tmx::GidMask;
    int local = gid >= firstGid ? static_cast<int>(gid - firstGid) : 0;
    float width = imageWidth > 0 ? imageWidth : imageSize.width;
    int perRow = columns;
    // A real picture width, when given, outranks the column count in the file; that count is used
    // only when the caller passes no width.
    if (perRow <= 0 || imageWidth > 0) {
        // A file may claim any picture width (1e28, inf, NaN): range-check before converting.
        const double step = static_cast<double>(tileSize.width) + spacing;
        const double fits = step > 0 ? (static_cast<double>(width) - 2.0 * margin + spacing) / step : 0.0;
        // The negated test turns NaN and anything below 1 into one tile per row, which keeps the
        // modulo and the division below away from zero.
        perRow = !(fits >= 1.0) ? 1 : fits >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(fits);
    }
    if (perRow <= 0) perRow = 1;
    return Rect(margin + (local % perRow) * (tileSize.width + spacing),
                margin + (local / perRow) * (tileSize.height + spacing), tileSize.width, tileSize.height);
}

TMXLayerInfo::~TMXLayerInfo()
{
    safeRelease(properties);
}

// The three containers exist from the start, so the parser fills them without null checks. The
// destructor drops the references taken here.
TMXMapInfo::TMXMapInfo() : objectGroups_(new Array()), properties_(new Dictionary()), tileProperties_(new Dictionary()) {}

TMXMapInfo::~TMXMapInfo()
{
    safeRelease(objectGroups_);
    safeRelease(properties_);
    safeRelease(tileProperties_);
}

const TMXTilesetInfo* TMXMapInfo::tilesetForGID(uint32_t gid) const
{
    gid &= tmx::GidMask;
    if (gid == 0) return nullptr;
    // The last tileset that starts at or before the gid (they are sorted by first gid).
    auto after = std::upper_bound(tilesets_.begin(), tilesets_.end(), gid,
                                  [](uint32_t value, const auto& tileset) { return value < tileset->firstGid; });
    // The gid lies before the first tileset, or there are no tilesets.
    if (after == tilesets_.begin()) return nullptr;
    const TMXTilesetInfo* owner = (after - 1)->get();
    // Gaps between tilesets are possible: with first gids 1 and 65 and only 48 tiles in the first,
    // gid 60 finds the first tileset but belongs to none.
    return owner->containsGID(gid) ? owner : nullptr;
}

// Fills a TMXMapInfo from the DOM; the first error ends the parse.
class TMXParser {
public:
    // The folder of the map file is the base for the external tilesets and pictures that it names.
    // The map is held by reference and must outlive the parser.
    TMXParser(TMXMapInfo& map, const std::string& file) : map_(map), file_(file), folder_(FileUtils::folderOf(file)) {}

    const std::string& error() const { return error_; }

    bool parseMap(const TiXmlElement* root)
    {
        if (!root || root->ValueStr() != "map") return fail("no <map> element");
        std::string orientation = attribute(root, "orientation");
        if (!orientation.empty() && orientation != "orthogonal")
            return fail("orientation \"" + orientation + "\" is not supported (orthogonal only)");
        if (std::string(attribute(root, "infinite")) == "1") return fail("infinite maps are not supported");
        long long columns, rows, tileWidth, tileHeight;
        // A missing width or height arrives as -1 and fails the second test, so both are required.
        if (!intAttribute(root, "width", 1, MaxSide, columns, -1) || columns < 1 ||
            !intAttribute(root, "height", 1, MaxSide, rows, -1) || rows < 1)
            return fail("bad map size");
        // A separate limit is needed because each side may be within bounds while the product is
        // not.
        if (columns * rows > tmx::MaxTiles) return fail("map of " + std::to_string(columns * rows) + " tiles is too large");
        if (!intAttribute(root, "tilewidth", 1, MaxTileSide, tileWidth, -1) || tileWidth < 1 ||
            !intAttribute(root, "tileheight", 1, MaxTileSide, tileHeight, -1) || tileHeight < 1)
            return fail("bad tile size");
        // Set before the children are read: layers without a size of their own take this one, and
        // object groups need the height to turn y over.
        map_.mapSize_ = Size(static_cast<float>(columns), static_cast<float>(rows));
        map_.tileSize_ = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
        readProperties(root, map_.properties_);

        for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
            const std::string& tag = child->ValueStr();
            if (tag == "tileset") {
                if (!parseTileset(child)) return false;
            } else if (!parseLayerLike(child, Vec2())) {
                return false;
            }
        }
        // Sorted once all tilesets are in, since the file may list them in any order. The stable
        // sort keeps file order among equal first gids, and lookup then picks the later one.
        std::stable_sort(map_.tilesets_.begin(), map_.tilesets_.end(),
                         [](const auto& a, const auto& b) { return a->firstGid < b->firstGid; });
        return true;
    }

private:
    bool fail(const std::string& why)
    {
        // Only the first reason is kept. The constant false lets callers report and leave in one
        // statement.
        if (error_.empty()) error_ = why;
        return false;
    }

    // Tile layers, object groups and group layers (flattened, offsets added); image
    // layers are skipped with a line naming them, unknown elements silently.
    bool parseLayerLike(const TiXmlElement* element, const Vec2& parentOffset)
    {
        const std::string& tag = element->ValueStr();
        // Offsets add up on the way down: a layer shifted by 5 in a group shifted by 10 is placed
        // at 15.
        Vec2 offset(parentOffset.x + static_cast<float>(doubleAttribute(element, "offsetx")),
                    parentOffset.y + static_cast<float>(doubleAttribute(element, "offsety")));
        if (tag == "layer") return parseLayer(element, offset);
        if (tag == "objectgroup") return parseObjectGroup(element, offset);
        if (tag == "imagelayer") {
            logAt(LogLevel::Warning, "TMX: \"%s\": image layer \"%s\" is not supported and is left out",
                  file_.c_str(), attribute(element, "name"));
            return true;
        }
        if (tag == "group") {
            // Counts the groups currently open, so sixteen levels pass and the seventeenth fails.
            // The count is not lowered on an error, because the parse ends there.
            if (++groupDepth_ > 16) return fail("layer groups nested too deeply");
            for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
                if (child->ValueStr() != "properties" && !parseLayerLike(child, offset)) return false;
            --groupDepth_;
        }
        return true;
    }

    bool parseTileset(const TiXmlElement* element)
    {
        // Checked before anything is read, so the limit itself can be reached but not passed.
        if (static_cast<int>(map_.tilesets_.size()) >= tmx::MaxTilesets) return fail("too many tilesets");
        long long firstGid;
        // The first gid comes from the map's own element even when the rest is in an external
        // file, because it is a matter of this map.
        if (!intAttribute(element, "firstgid", 1, tmx::GidMask, firstGid, 1)) return fail("bad tileset firstgid");
        // Held by a unique_ptr, so each early return below frees the tileset, and its destructor
        // releases the properties.
        auto tileset = std::make_unique<TMXTilesetInfo>();
        tileset->firstGid = static_cast<uint32_t>(firstGid);
        tileset->properties = new Dictionary();

        FileUtils* files = FileUtils::getInstance();
        std::string folder = folder_;
        std::string tilesetFile = file_;  // the file that names the tileset's picture
        // Declared outside the branch because source may point into this document until the end of
        // the method.
        TiXmlDocument external;
        const TiXmlElement* source = element;
        if (hasAttribute(element, "source")) {
            std::string path = files->referencedAssetName(folder_, attribute(element, "source"));
            if (path.empty())
                return fail(std::string("tileset source \"") + attribute(element, "source") +
                            "\" is refused (outside the assets)");
            std::string text = files->getStringFromFile(path);
            if (text.empty()) return fail("tileset \"" + path + "\" cannot be read");
            // An external file goes through the same checks as the map text before it is parsed.
            if (!xmlNestingWithin(text.data(), text.size(), MaxXmlDepth) || !isValidUtf8(text.data(), text.size()))
                return fail("tileset \"" + path + "\" is nested too deeply or not UTF-8");
            {
                KeepWhiteSpace keep;
                external.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
            }
            source = external.RootElement();
            if (external.Error() || !source || source->ValueStr() != "tileset")
                return fail("tileset \"" + path + "\" is not a tileset file");
            // From here on, relative picture paths count from the tileset's own folder, not from
            // the map's.
            folder = FileUtils::folderOf(path);
            tilesetFile = path;
        }

        long long tileWidth, tileHeight, spacing, margin, tileCount, columns;
        if (!intAttribute(source, "tilewidth", 1, MaxTileSide, tileWidth, -1) || tileWidth < 1 ||
            !intAttribute(source, "tileheight", 1, MaxTileSide, tileHeight, -1) || tileHeight < 1)
            return fail("bad tileset tile size");
        // These four may be missing and then read as 0. For the tile count that means unknown, for
        // the columns that rectForGID() works them out from the picture width.
        if (!intAttribute(source, "spacing", 0, MaxTileSide, spacing) || !intAttribute(source, "margin", 0, MaxTileSide, margin) ||
            !intAttribute(source, "tilecount", 0, tmx::GidMask, tileCount) ||
            !intAttribute(source, "columns", 0, MaxSide, columns))
            return fail("bad tileset layout");
        tileset->name = attribute(source, "name");
        tileset->tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
        tileset->spacing = static_cast<int>(spacing);
        tileset->margin = static_cast<int>(margin);
        tileset->tileCount = static_cast<int>(tileCount);
        tileset->columns = static_cast<int>(columns);
        if (const TiXmlElement* offset = source->FirstChildElement("tileoffset"))
            tileset->tileOffset = Vec2(static_cast<float>(doubleAttribute(offset, "x")),
                                       static_cast<float>(doubleAttribute(offset, "y")));
        if (const TiXmlElement* image = source->FirstChildElement("image")) {
            // A refused picture is logged and left out: the tileset's tiles are not drawn.
            tileset->imageSource = files->resolveReference(folder, attribute(image, "source"), tilesetFile);
            tileset->imageSize = Size(static_cast<float>(doubleAttribute(image, "width")),
                                      static_cast<float>(doubleAttribute(image, "height")));
        }
        readProperties(source, tileset->properties);
        for (const TiXmlElement* tile = source->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
            long long id;
            // The upper limit keeps firstGid + id within the gid mask, so the sum cannot run into
            // the flip bits. A missing id arrives as -1 and is refused.
            if (!intAttribute(tile, "id", 0, tmx::GidMask - firstGid, id, -1) || id < 0) return fail("bad tile id");
            Dictionary* properties = Dictionary::create();
            readProperties(tile, properties);
            // Keyed by gid over the whole map, not by the local id: tile 3 of a tileset starting
            // at 65 is stored under 68. Tiles without properties get no entry.
            if (properties->count() > 0)
                map_.tileProperties_->setObject(properties, static_cast<int>(tileset->firstGid + id));
        }
        map_.tilesets_.push_back(std::move(tileset));
        return true;
    }

    bool parseLayer(const TiXmlElement* element, const Vec2& offset)
    {
        if (static_cast<int>(map_.layers_.size()) >= tmx::MaxLayers) return fail("too many layers");
        std::string name = attribute(element, "name");
        long long columns, rows;
        // A layer without a size takes the map's. One that gives its own may differ from the map,
        // and its tile data is measured against its own size.
        if (!intAttribute(element, "width", 1, MaxSide, columns, static_cast<long long>(map_.mapSize_.width)) ||
            !intAttribute(element, "height", 1, MaxSide, rows, static_cast<long long>(map_.mapSize_.height)))
            return fail("layer \"" + name + "\" has a bad size");
        if (columns * rows > tmx::MaxTiles)
            return fail("layer \"" + name + "\" of " + std::to_string(columns * rows) + " tiles is too large");
        const TiXmlElement* data = element->FirstChildElement("data");
        if (!data) return fail("layer \"" + name + "\" has no data");
        // Chunks occur in endless maps, whose cells are not one fixed grid as the code below
        // expects.
        if (data->FirstChildElement("chunk")) return fail("layer \"" + name + "\" uses chunks (infinite maps)");

        auto layer = std::make_unique<TMXLayerInfo>();
        layer->name = name;
        layer->columns = static_cast<int>(columns);
        layer->rows = static_cast<int>(rows);
        // Only "0" hides the layer; a missing attribute means visible.
        layer->visible = std::string(attribute(element, "visible")) != "0";
        layer->opacity = opacityOf(element);
        layer->offset = offset;
        layer->properties = new Dictionary();
        readProperties(element, layer->properties);

        // Both forms of tile data below must give exactly this many gids. Indexing by row and
        // column relies on it.
        std::size_t count = static_cast<std::size_t>(columns * rows);
        std::string encoding = attribute(data, "encoding");
        // Without an encoding each cell is an element of its own.
        if (encoding.empty()) {
            layer->tiles.reserve(count);
            for (const TiXmlElement* tile = data->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
                // Tested before the gid is added, so surplus elements end the parse and do not
                // grow the list past the space reserved for it.
                if (layer->tiles.size() == count) return fail("layer \"" + name + "\": tile data longer than the layer");
                long long gid;
                // The full 32 bits are allowed because the flip flags travel in the same number as
                // the gid. A missing gid reads as 0, an empty cell.
                if (!intAttribute(tile, "gid", 0, 0xFFFFFFFFll, gid)) return fail("layer \"" + name + "\": bad tile gid");
                layer->tiles.push_back(static_cast<uint32_t>(gid));
            }
            if (layer->tiles.size() != count) return fail("layer \"" + name + "\": tile data shorter than the layer");
        } else {
            std::string why;
            // The text is joined from all its pieces first. The decoder gets the expected count
            // and either fills the tiles or explains in why.
            if (!tmx::decodeTileData(textOf(data), encoding, attribute(data, "compression"), count, layer->tiles, why))
                return fail("layer \"" + name + "\": " + why);
        }
        map_.layers_.push_back(std::move(layer));
        return true;
    }

    bool parseObjectGroup(const TiXmlElement* element, const Vec2& offset)
    {
        TMXObjectGroup* group = TMXObjectGroup::create();
        group->setGroupName(attribute(element, "name"));
        group->setPositionOffset(offset);
        group->setVisible(std::string(attribute(element, "visible")) != "0");
        group->setOpacity(opacityOf(element));
        readProperties(element, group->getProperties());
        // The map's height in pixels, needed to turn the file's downward y into an upward one.
        double mapHeight = static_cast<double>(map_.mapSize_.height) * map_.tileSize_.height;

        for (const TiXmlElement* object = element->FirstChildElement("object"); object;
             object = object->NextSiblingElement("object")) {
            // Counts over all groups of the map, not for each group.
            if (++objectCount_ > tmx::MaxObjects) return fail("too many objects");
            Dictionary* values = Dictionary::create();
            // Custom properties first, so the fixed keys below win over equal names.
            readProperties(object, values);
            // The offset is already part of the stored coordinates, in addition to being recorded
            // on the group above.
            double x = doubleAttribute(object, "x") + offset.x;
            double y = doubleAttribute(object, "y") + offset.y;
            double width = doubleAttribute(object, "width");
            double height = doubleAttribute(object, "height");
            // Tile objects sit on their bottom edge in TMX; every other object hangs from its top.
            double bottom = hasAttribute(object, "gid") ? mapHeight - y : mapHeight - y - height;
            values->setObject(String::create(attribute(object, "name")), "name");
            // The kind of an object may stand under either name; "type" wins when both are there,
            // even if it is empty.
            const char* type = hasAttribute(object, "type") ? attribute(object, "type") : attribute(object, "class");
            values->setObject(String::create(type), "type");
            values->setObject(String::create(attribute(object, "id")), "id");
            values->setObject(String::create(numberText(x)), "x");
            // On a map 320 high, a rectangle at y = 64 with height 32 gets 320 - 64 - 32 = 224,
            // its lower edge. A tile object at the same y gets 256.
            values->setObject(String::create(numberText(bottom)), "y");
            values->setObject(String::create(numberText(width)), "width");
            values->setObject(String::create(numberText(height)), "height");
            // Stored as written, flip bits included, and only when present. The key therefore also
            // tells tile objects from the others.
            if (hasAttribute(object, "gid")) values->setObject(String::create(attribute(object, "gid")), "gid");
            if (hasAttribute(object, "rotation")) values->setObject(String::create(attribute(object, "rotation")), "rotation");
            // An object with none of these elements gets no "shape" key here.
            for (const char* shape : {"ellipse", "point", "polygon", "polyline"}) {
                const TiXmlElement* shapeElement = object->FirstChildElement(shape);
                if (!shapeElement) continue;
                values->setObject(String::create(shape), "shape");
                // The points are passed on as the file has them. Unlike the object's own y, they
                // are not turned over.
                if (hasAttribute(shapeElement, "points"))
                    values->setObject(String::create(attribute(shapeElement, "points")), "points");
            }
            group->getObjects()->addObject(values);
        }
        map_.objectGroups_->addObject(group);
        return true;
    }

    TMXMapInfo& map_;
    std::string file_;
    std::string folder_;
    std::string error_;
    int groupDepth_ = 0;
    // Lives in the parser, not in parseObjectGroup(), so that it keeps counting from one group to
    // the next.
    int objectCount_ = 0;
};

TMXMapInfo* TMXMapInfo::create(const std::string& tmxFile)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(tmxFile)) {
        logAt(LogLevel::Warning, "TMX: cannot load \"%s\": file is missing", tmxFile.c_str());
        return nullptr;
    }
    // Kept in a local for the whole call below, which works on a pointer into these bytes.
    Data data = files->getFileData(tmxFile);
    if (data.isNull()) {
        logAt(LogLevel::Warning, "TMX: cannot load \"%s\": file is empty or unreadable", tmxFile.c_str());
        return nullptr;
    }
    return createWithXML(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), tmxFile);
}

TMXMapInfo* TMXMapInfo::createWithXML(const char* xml, std::size_t length, const std::string& tmxFile)
{
    if (!xml || length == 0) {
        logAt(LogLevel::Warning, "TMX: cannot load \"%s\": no text", tmxFile.c_str());
        return nullptr;
    }
    if (!xmlNestingWithin(xml, length, MaxXmlDepth)) {
        logAt(LogLevel::Warning, "TMX: cannot load \"%s\": nested too deeply", tmxFile.c_str());
        return nullptr;
    }
    if (!isValidUtf8(xml, length)) {
        logAt(LogLevel::Warning, "TMX: cannot load \"%s\": not valid UTF-8", tmxFile.c_str());
        return nullptr;
    }
    // TinyXML reads up to a terminating zero, which a buffer given by pointer and length need not
    // have; the copy supplies it.
    std::string text(xml, length);
    TiXmlDocument document;
    {
        // The inner block ends right after the parse, so the setting is restored before any of the
        // returns below.
        KeepWhiteSpace keep;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    }
    if (document.Error()) {
        logAt(LogLevel::Warning, "TMX: cannot load \"%s\": %s (line %d)", tmxFile.c_str(), document.ErrorDesc(),
              document.ErrorRow());
        return nullptr;
    }
    TMXMapInfo* map = new (std::nothrow) TMXMapInfo();
    if (!map) return nullptr;
    map->filename_ = tmxFile;
    // The parser writes straight into the new map, which nobody else can see until it is returned.
    TMXParser parser(*map, tmxFile);
    if (!parser.parseMap(document.RootElement())) {
        logAt(LogLevel::Warning, "TMX: cannot load \"%s\": %s", tmxFile.c_str(), parser.error().c_str());
        // Drops the only reference, and with it whatever the parse had filled in before the error.
        // The message is logged first, while the parser still holds the reason.
        map->release();
        return nullptr;
    }
    // The caller gets a map owned by the autorelease pool and must retain it to keep it, as
    // TMXLayer does.
    map->autorelease();
    return map;
}

} // namespace engine
