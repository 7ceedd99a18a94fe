// anim_preview: a picture of the hero walking and firing in several directions on a stage
// ground built from a theme's tiles and decorations, composed from the generated files the
// way the game places them (modules at their editor positions, the gun node on the top-left
// corner of the body's red box). Usage: anim_preview <resources-dir> <out.png> [theme]
#include <cairo.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "extension/animation/MigAnimationFormat.h"

namespace {

struct FileSource {
    FILE* f;
    long size;
    int32_t readInt()
    {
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

struct FrameRect {
    int x, y, w, h;
};

// Frame rectangles of a format-2 atlas plist as the packer writes it.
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

struct Actor {
    migformat::AnimationRecord anim;
    std::map<std::string, FrameRect> frames;
    cairo_surface_t* texture = nullptr;
    const migformat::ClipRecord* clip(const std::string& name) const
    {
        for (const auto& c : anim.clips)
            if (c.name == name) return &c;
        return nullptr;
    }
};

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: anim_preview <resources-dir> <out.png> [theme]\n");
        return 2;
    }
    std::string dir = argv[1], out = argv[2], theme = argc > 3 ? argv[3] : "campus";
    Actor body, gun, decor;
    if (!loadActor(dir, "hero0", body) || !loadActor(dir, "guns0", gun)) {
        std::fprintf(stderr, "anim_preview: hero files missing in %s/anim\n", dir.c_str());
        return 1;
    }
    cairo_surface_t* tiles = cairo_image_surface_create_from_png((dir + "/map/tiles_" + theme + ".png").c_str());
    cairo_surface_t* deco = cairo_image_surface_create_from_png((dir + "/map/mapPic1.png").c_str());
    std::map<std::string, FrameRect> decoFrames = readAtlas(dir + "/map/mapPic1.plist");
    if (cairo_surface_status(tiles) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "anim_preview: no tile set for theme %s\n", theme.c_str());
        return 1;
    }

    const int columns = 15, rows = 10, tile = 32, scale = 2;
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * tile * scale, rows * tile * scale);
    cairo_t* cr = cairo_create(canvas);
    cairo_scale(cr, scale, scale);

    // Ground: corner grid with a winding band of ground B, transition tiles between.
    std::vector<std::vector<int>> corner(rows + 1, std::vector<int>(columns + 1, 0));
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            double centre = 4.5 + 1.6 * std::sin(x * 0.55);
            corner[y][x] = (std::fabs(y - centre) < 1.4 || (x >= 11 && x <= 12 && y >= 6)) ? 1 : 0;
        }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            int c = corner[y][x] + 2 * corner[y][x + 1] + 4 * corner[y + 1][x] + 8 * corner[y + 1][x + 1];
            int index = c == 0 ? ((x * 7 + y * 13) % 11 < 8 ? (x * 7 + y * 13) % 11 : 0)
                        : c == 15 ? 8 + (x * 5 + y * 3) % 8
                                  : 16 + c;
            // Tile sets have a margin of 1 and a spacing of 2 (extruded borders).
            FrameRect r{1 + (index % 8) * (tile + 2), 1 + (index / 8) * (tile + 2), tile, tile};
            drawPicture(cr, tiles, r, x * tile, y * tile);
        }
    }

    // Standing things sorted by their ground line (lower on screen is in front).
    struct Standing {
        double y;
        std::string what;
        double x;
        const char* clipName;
        const char* gunClip;
        int frame;
    };
    std::vector<Standing> items;
    for (const auto& d : decoFrames) {
        if (d.first.rfind(theme + "_", 0) != 0) continue;
        int i = static_cast<int>(items.size());
        items.push_back({60.0 + (i % 2) * 230 + (i / 2) * 12, d.first, 40.0 + i * 85.0, nullptr, nullptr, 0});
    }
    const struct {
        const char* body;
        const char* gun;
        double x, y;
        int frame;
    } heroes[] = {
        {"walk_down", "jq_down", 70, 205, 1},       {"walk_right", "sdq_right", 150, 180, 3},
        {"walk_yshang2", "jjq_ys2", 250, 150, 5},   {"walk_up", "rpg_up", 330, 210, 2},
        {"walk_zxia2", "sq_zx2", 400, 120, 6},      {"stand_left", "jtl_fire_left", 420, 280, 0},
        {"walk_yxia1", "jq_fire_yx1", 200, 290, 4}, {"stand_zshang3", "sq_fire_zs3", 300, 300, 0},
    };
    for (const auto& h : heroes) items.push_back({h.y, "", h.x, h.body, h.gun, h.frame});
    std::sort(items.begin(), items.end(), [](const Standing& a, const Standing& b) { return a.y < b.y; });

    for (const Standing& s : items) {
        if (!s.clipName) {
            const FrameRect& r = decoFrames[s.what];
            drawPicture(cr, deco, r, s.x, s.y - r.h);  // anchor (0, 0): bottom-left on the point
            continue;
        }
        const migformat::ClipRecord* b = body.clip(s.clipName);
        const migformat::ClipRecord* g = gun.clip(s.gunClip);
        if (!b || !g) continue;
        const migformat::FrameRecord& bf = b->frames[static_cast<size_t>(s.frame) % b->frames.size()];
        drawFrame(cr, body, bf, s.x, s.y);
        // The gun node sits on the top-left corner of the body's red box.
        drawFrame(cr, gun, g->frames[0], s.x + bf.red.x, s.y + bf.red.y);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(canvas, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(canvas);
    cairo_surface_destroy(tiles);
    cairo_surface_destroy(deco);
    cairo_surface_destroy(body.texture);
    cairo_surface_destroy(gun.texture);
    if (!ok) std::fprintf(stderr, "anim_preview: cannot write %s\n", out.c_str());
    return ok ? 0 : 1;
}
