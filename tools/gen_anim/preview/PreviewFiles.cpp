/*
 * Loads actors and draws them. loadActor reads the .dat file through FileSource into clips, scans
 * the .plist text into a map from picture name to rectangle, and opens the .png as the texture.
 * drawFrame then joins the three: a module's name finds its rectangle, and drawPicture cuts that
 * out of the texture. drawGround uses the same cut on a tile sheet. Nothing here destroys an
 * actor's texture, so that is left to the caller.
 */
#include "PreviewFiles.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace preview {

namespace {

struct FileSource {
    FILE* f;
    long size;
    int32_t readInt()
    {
        // Low byte first: 2C 01 00 00 reads as 300. A short read gives 0, which readString in turn
        // takes as an empty string.
        unsigned char b[4] = {};
        if (std::fread(b, 1, 4, f) != 4) return 0;
        return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
    }
    std::string readString()
    {
        int32_t n = readInt();
        if (n <= 0 || n > size - std::ftell(f)) return std::string();
        std::string s(static_cast<size_t>(n), '\0');
        s.resize(std::fread(&s[0], 1, s.size(), f));
        return s;
    }
    bool atEnd() const { return std::ftell(f) >= size; }
};

bool readDat(const std::string& path, migformat::AnimationRecord& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    FileSource source{f, std::ftell(f)};
    std::rewind(f);
    migformat::DatReader<FileSource> reader(source);
    migformat::transferAnimation(reader, out);
    std::fclose(f);
    return true;
}

}  // namespace

std::map<std::string, FrameRect> readAtlas(const std::string& path)
{
    std::map<std::string, FrameRect> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    size_t pos = 0;
    const std::string keyOpen = "<key>", keyClose = "</key>";
    // Holds the latest key ending in .png, so that the "frame" key that follows it can be filed
    // under that picture's name.
    std::string lastKey;
    while ((pos = text.find(keyOpen, pos)) != std::string::npos) {
        size_t end = text.find(keyClose, pos);
        std::string key = text.substr(pos + keyOpen.size(), end - pos - keyOpen.size());
        pos = end;
        if (key == "frame" && !lastKey.empty()) {
            size_t s = text.find("<string>", pos) + 8;
            FrameRect r{};
            if (std::sscanf(text.c_str() + s, "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4) out[lastKey] = r;
        } else if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) {
            lastKey = key;
        }
    }
    return out;
}

const migformat::ClipRecord* Actor::clip(const std::string& name) const
{
    for (const auto& c : anim.clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool loadActor(const std::string& dir, const std::string& base, Actor& a)
{
    if (!readDat(dir + "/anim/" + base + ".dat", a.anim)) return false;
    a.frames = readAtlas(dir + "/anim/" + base + ".plist");
    a.texture = cairo_image_surface_create_from_png((dir + "/anim/" + base + ".png").c_str());
    return cairo_surface_status(a.texture) == CAIRO_STATUS_SUCCESS && !a.frames.empty();
}

void drawPicture(cairo_t* cr, cairo_surface_t* texture, const FrameRect& r, double x, double y)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, r.w, r.h);
    cairo_clip(cr);
    // Shifts the whole texture so that r's corner lands on (x, y): with r.x = 64 and x = 10 its
    // left edge goes to -54, and the clip hides the rest.
    cairo_set_source_surface(cr, texture, x - r.x, y - r.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);  // no bleeding from neighbours
    cairo_paint(cr);
    cairo_restore(cr);
}

void drawFrame(cairo_t* cr, const Actor& a, const migformat::FrameRecord& frame, double x, double y)
{
    for (const auto& m : frame.modules) {
        auto it = a.frames.find(m.name);
        if (it != a.frames.end()) drawPicture(cr, a.texture, it->second, x + m.x, y + m.y);
    }
}

void drawGround(cairo_t* cr, cairo_surface_t* tiles, int columns, int rows)
{
    const int tile = 32;
    // Ground kinds sit on tile corners, hence one more row and column than tiles. Neighbouring
    // tiles share corners, so their edges agree.
    std::vector<std::vector<int>> corner(rows + 1, std::vector<int>(columns + 1, 0));
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            double centre = 4.5 + 1.6 * std::sin(x * 0.55);
            corner[y][x] = (std::fabs(y - centre) < 1.4 || (x >= 11 && x <= 12 && y >= 6)) ? 1 : 0;
        }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // One bit per corner: upper left 1, upper right 2, lower left 4, lower right 8. With
            // only the two lower corners set, c is 12.
            int c = corner[y][x] + 2 * corner[y][x + 1] + 4 * corner[y + 1][x] + 8 * corner[y + 1][x + 1];
            // Plain ground uses tiles 0 to 7, the second ground 8 to 15, mixed corners 17 to 30
            // (12 gives 28). Remainders 8 to 10 fall back to tile 0: x = 3, y = 0 gives 21 % 11 =
            // 10, so 0.
            int index = c == 0 ? ((x * 7 + y * 13) % 11 < 8 ? (x * 7 + y * 13) % 11 : 0)
                        : c == 15 ? 8 + (x * 5 + y * 3) % 8
                                  : 16 + c;
            // Tile sets have a margin of 1 and a spacing of 2 (extruded borders).
            FrameRect r{1 + (index % 8) * (tile + 2), 1 + (index / 8) * (tile + 2), tile, tile};
            drawPicture(cr, tiles, r, x * tile, y * tile);
        }
    }

}

}  // namespace preview
