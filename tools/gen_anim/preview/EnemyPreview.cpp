// enemy_preview: every enemy kind, boss, the spawn door and the turret side by side on a
// theme's ground, each in six moments (walking both ways, the blow, hurt, falling, down),
// drawn from the generated files at the game's node scale and mirror, so sizes, colours and
// silhouettes can be compared at a glance. Usage: enemy_preview <resources-dir> <out.png> [theme]
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "PreviewFiles.h"
#include "atlaspack/Atlas.h"
#include "atlaspack/AtlasReader.h"

using namespace preview;

namespace {

// One cell of a kind's row. pick() turns the frame number into a real frame, and mirrored becomes
// a negative x scale in main, which flips the actor about the middle of its cell.
struct Moment {
    const char* clip;
    int frame;  // -1: the clip's key frame; counts from the end when below -1
    bool mirrored;
};

// base is the file name stem handed to loadActor. scale enlarges the drawing and, above about
// 1.18, the cell as well. moments must hold at least six entries, since main indexes 0 to 5 in it
// without a check.
struct Kind {
    const char* base;
    double scale;
    std::vector<Moment> moments;
};

// The row shared by the kinds that have plain walk, attack, hurt and death clips; die names the
// clip shown in the last two cells.
std::vector<Moment> walker(const char* die)
{
    return {{"walk_down", 1, false}, {"walk_up", 5, true}, {"attack_down", -1, false},
            {"hurt_down", 0, false}, {die, 2, false},      {die, 4, false}};
}

std::vector<Kind> kinds()
{
    std::vector<Kind> out;
    for (const char* base : {"chef", "dama", "boy", "girl", "dog", "boy_max", "police", "police_max", "worker", "zombie",
                             "zombie_max", "worker_max", "zhizhu"})
        out.push_back({base, std::string(base) == "zhizhu" ? 0.7 : 1.0, walker("die")});
    out.push_back({"mondoor", 1.0,
                   {{"walk_down", 0, false}, {"walk_up", 3, false}, {"attack_down", 0, false},
                    {"attack_down", 2, false}, {"die", 2, false}, {"die", -2, false}}});
    out.push_back({"lianye", 1.0,
                   {{"init", 0, false}, {"show", 2, false}, {"stand", 0, false}, {"attack", -1, false},
                    {"hurt", 0, false}, {"die", 2, false}}});
    out.push_back({"boss01", 1.5,
                   {{"walk_down", 1, false}, {"max_walk_up", 5, true}, {"attack_down_02", -1, false},
                    {"max_attack_down_01", -1, false}, {"max_down", 3, false}, {"die_down", 4, false}}});
    out.push_back({"boss2", 1.5,
                   {{"walk_down", 1, false}, {"walk_up", 5, true}, {"attack_down", -1, false},
                    {"bianshen_1", 4, false}, {"men", 1, false}, {"die_down", 4, false}}});
    out.push_back({"boss03", 1.5,
                   {{"walk_down", 1, false}, {"walk_up", 5, true}, {"attack_down", -1, false},
                    {"paxia_down", 3, false}, {"baochi_down", 1, false}, {"fenlie", 2, false}}});
    return out;
}

// Null comes back only for a clip with no frames. Otherwise the result points into the clip, so it
// is good only as long as the actor that owns the clip lives unchanged.
const migformat::FrameRecord* pick(const migformat::ClipRecord& clip, int frame)
{
    if (clip.frames.empty()) return nullptr;
    if (frame == -1) {
        // The key frame is the first one with a positive flag. Without one the middle frame stands
        // in: index 3 of 7 frames, and also of 6.
        for (const auto& f : clip.frames)
            if (f.flag > 0) return &f;
        return &clip.frames[clip.frames.size() / 2];
    }
    int n = static_cast<int>(clip.frames.size());
    // With 6 frames, -2 gives 6 - 2 + 1 = 5, the last one, and -3 gives 4. The + 1 is there
    // because -1 already has its own meaning.
    int i = frame < -1 ? n + frame + 1 : frame;
    // Numbers off either end stick to the nearest frame: 4 in a clip of 3 frames gives index 2, so
    // a short clip still fills its cell.
    return &clip.frames[static_cast<size_t>(std::max(0, std::min(n - 1, i)))];
}

// The bullets of every gun and the turret's shot with their trails, flying across the
// ground's kinds: each must stay easy to follow over light and dark ground alike.
bool drawBulletLanes(cairo_t* cr, const std::string& dir, double top, double width)
{
    atlaspack::AtlasInfo info = atlaspack::readAtlasPlist(dir + "/pic/GameImage.plist");
    cairo_surface_t* texture = atlaspack::readPvrCcz(dir + "/pic/" + info.textureFileName);
    if (!info.ok || !texture) return false;
    auto frame = [&](const std::string& name, atlaspack::FrameEntry& out) {
        for (const auto& f : info.frames)
            if (f.name == name) {
                out = f;
                return true;
            }
        return false;
    };
    // A frame drawn with the picture's own top-left corner at (x, y): a trimmed frame's
    // kept part sits inside it where it was cut from.
    auto draw = [&](const atlaspack::FrameEntry& f, double x, double y) {
        drawPicture(cr, texture, FrameRect{f.rect.x, f.rect.y, f.rect.w, f.rect.h}, x + f.trimX, y + f.trimY);
    };
    const struct {
        const char* body;
        bool trail;
        double anchorX;
    } lanes[] = {{"shouqiangzidan.png", false, 0.5}, {"jiqiangzidan.png", true, 0.5}, {"jujizidan.png", true, 0.0},
                 {"sandanzidan-.png", true, 0.5},     {"guaizidan1.png", false, 0.5}};
    atlaspack::FrameEntry trail;
    bool ok = frame("tuowei.png", trail);
    int lane = 0;
    for (const auto& l : lanes) {
        atlaspack::FrameEntry body;
        if (!frame(l.body, body)) {
            ok = false;
            continue;
        }
        // With lane running from 0 to 4 the rows lie 14, 30, 46, 62 and 78 below top, inside the
        // 100 units main reserves. A lane whose frame is missing does not advance the counter, so
        // the next one moves up into its row.
        double y = top + 14 + lane * 16;
        for (double x = 40; x < width - 40; x += 150) {
            double angle = -0.12 + 0.08 * lane;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, angle);
            if (l.trail) {  // anchor (1, 0.5), stretched to 110 points
                cairo_save(cr);
                // The stretch holds only until the inner restore, so the bullet drawn afterwards
                // keeps its proportions. A trail 55 wide is scaled by 2 and, starting at -55,
                // covers -110 to 0: its right end meets the bullet's anchor.
                cairo_scale(cr, 110.0 / trail.sourceWidth, 1);
                draw(trail, -trail.sourceWidth, -trail.sourceHeight / 2.0);
                cairo_restore(cr);
            }
            draw(body, -l.anchorX * body.sourceWidth, -body.sourceHeight / 2.0);
            cairo_restore(cr);
        }
        ++lane;
    }
    cairo_surface_destroy(texture);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: enemy_preview <resources-dir> <out.png> [theme]\n");
        return 2;
    }
    std::string dir = argv[1], out = argv[2], theme = argc > 3 ? argv[3] : "campus";
    cairo_surface_t* tiles = cairo_image_surface_create_from_png((dir + "/map/tiles_" + theme + ".png").c_str());
    if (cairo_surface_status(tiles) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "enemy_preview: no tile set for theme %s\n", theme.c_str());
        return 1;
    }
    std::vector<Kind> all = kinds();
    // Kinds left to right in rows, six moments each; bosses get cells as large as they are.
    const int cellW = 66, cellH = 104, momentsPerKind = 6, gap = 24, margin = 10, width = 1260, bulletLanes = 100;
    struct Place {
        double x, y, cell;
    };
    std::vector<Place> places;
    double x = margin, y = margin, rowHeight = 0;
    for (const Kind& k : all) {
        // A scale of 1.5 gives a factor of 1.275, so a cell 84.15 wide and 132.6 high; scales up
        // to 1 keep the basic 66 by 104, even 0.7.
        double cell = cellW * std::max(1.0, k.scale * 0.85);
        double kindWidth = momentsPerKind * cell;
        // Three ordinary kinds of 396 fit a row: the third starts at 850 and ends at 1246, within
        // 1250. The gap after the last kind isn't counted.
        if (x + kindWidth > width - margin) {
            x = margin;
            y += rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, cellH * std::max(1.0, k.scale * 0.85));
        places.push_back({x, y + cellH * std::max(1.0, k.scale * 0.85), cell});
        x += kindWidth + gap;
    }
    // y moves on only when a row wraps, so the last row's height has to be added here.
    const int height = static_cast<int>(y + rowHeight) + margin + bulletLanes;
    const int tile = 32, columns = (width + tile - 1) / tile, tileRows = (height + tile - 1) / tile;
    const double zoom = 1.5;
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width * zoom),
                                                         static_cast<int>(height * zoom));
    cairo_t* cr = cairo_create(canvas);
    cairo_scale(cr, zoom, zoom);
    drawGround(cr, tiles, columns, tileRows);
    bool ok = true;
    for (size_t k = 0; k < all.size(); ++k) {
        Actor actor;
        if (!loadActor(dir, all[k].base, actor)) {
            std::fprintf(stderr, "enemy_preview: %s files missing in %s/anim\n", all[k].base, dir.c_str());
            ok = false;
            continue;
        }
        for (int m = 0; m < momentsPerKind; ++m) {
            const Moment& moment = all[k].moments[static_cast<size_t>(m)];
            const migformat::ClipRecord* clip = actor.clip(moment.clip);
            const migformat::FrameRecord* frame = clip ? pick(*clip, moment.frame) : nullptr;
            if (!frame) {
                std::fprintf(stderr, "enemy_preview: %s has no clip %s\n", all[k].base, moment.clip);
                ok = false;
                continue;
            }
            cairo_save(cr);
            // The actor's origin goes to the middle of cell m, 20 above its bottom edge.
            // Translating before scaling keeps this offset independent of the kind's scale and
            // makes a negative x scale mirror the actor in place.
            cairo_translate(cr, places[k].x + (m + 0.5) * places[k].cell, places[k].y - 20);
            cairo_scale(cr, moment.mirrored ? -all[k].scale : all[k].scale, all[k].scale);
            drawFrame(cr, actor, *frame, 0, 0);
            cairo_restore(cr);
        }
        cairo_surface_destroy(actor.texture);
    }
    if (!drawBulletLanes(cr, dir, height - bulletLanes - margin, width)) {
        std::fprintf(stderr, "enemy_preview: bullet frames missing in %s/pic/GameImage\n", dir.c_str());
        ok = false;
    }
    cairo_destroy(cr);
    // The write stands left of && so that the picture is saved even after something failed; the
    // exit code still reports the failure.
    ok = cairo_surface_write_to_png(canvas, out.c_str()) == CAIRO_STATUS_SUCCESS && ok;
    cairo_surface_destroy(canvas);
    cairo_surface_destroy(tiles);
    if (!ok) std::fprintf(stderr, "enemy_preview: could not draw everything into %s\n", out.c_str());
    return ok ? 0 : 1;
}
