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

#include "PreviewFiles.h"

using namespace preview;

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

    preview::drawGround(cr, tiles, columns, rows);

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
