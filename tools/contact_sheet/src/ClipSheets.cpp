/*
 * Draws each animation file as a grid, one row per clip and one column per frame. The names found
 * in the anim directory are sorted and handled one at a time: the actor is loaded, the space its
 * frames need is measured, and then the cells are painted. All cells of a picture share one size
 * and one origin, so movement between frames shows as real movement. A file that fails does not
 * stop the others, but it makes the final result false.
 */
#include "ClipSheets.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "PreviewFiles.h"
#include "artkit/Artkit.h"

using namespace artkit;

namespace {

// Starts as an empty box at the origin and only grows, so the actor's origin is inside it whatever
// is added.
struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    void add(int x, int y, int w, int h)
    {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + w);
        bottom = std::max(bottom, y + h);
    }
};

// Joins the modules and both boxes of every frame in every clip, so that nothing drawn later falls
// outside a cell. Modules whose name has no frame entry are left out.
Bounds boundsOf(const preview::Actor& a)
{
    Bounds b;
    for (const auto& clip : a.anim.clips)
        for (const auto& f : clip.frames) {
            for (const auto& m : f.modules) {
                auto it = a.frames.find(m.name);
                if (it != a.frames.end()) b.add(m.x, m.y, it->second.w, it->second.h);
            }
            b.add(f.green.x, f.green.y, f.green.width, f.green.height);
            b.add(f.red.x, f.red.y, f.red.width, f.red.height);
        }
    return b;
}

// The half pixel shift puts the one pixel line on pixel centres, and the size less one keeps it
// inside the box: a width of 10 from 0 runs from 0.5 to 9.5 and covers pixels 0 to 9. An empty box
// draws nothing.
void strokeBox(cairo_t* cr, const migformat::EditorRect& r, double x, double y, double red, double green)
{
    if (r.width <= 0 || r.height <= 0) return;
    cairo_rectangle(cr, x + r.x + 0.5, y + r.y + 0.5, r.width - 1, r.height - 1);
    cairo_set_source_rgba(cr, red, green, 0.1, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

bool writeOne(const std::string& root, const std::string& base, const std::string& path)
{
    preview::Actor actor;
    if (!preview::loadActor(root, base, actor)) {
        std::fprintf(stderr, "contact_sheet: cannot read the animation %s\n", base.c_str());
        return false;
    }
    Bounds b = boundsOf(actor);
    const int pad = 6, labelW = 150, timeH = 12, titleH = 36;
    int cellW = b.right - b.left + 2 * pad, cellH = b.bottom - b.top + 2 * pad + timeH;
    // Starting at 1 leaves room for one cell even when the clips have no frames.
    size_t most = 1;
    for (const auto& clip : actor.anim.clips) most = std::max(most, clip.frames.size());
    int width = labelW + static_cast<int>(most) * cellW + pad;
    int height = titleH + static_cast<int>(actor.anim.clips.size()) * cellH + pad;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    setColor(cr, hex(0x3b3f46));
    cairo_paint(cr);
    drawText(cr, "anim/" + base + ".dat  (" + std::to_string(actor.anim.clips.size()) + " clips; green body box, red attack box, yellow key frame)",
             10, 24, labelStyle(16));
    TextStyle small = labelStyle(11);
    small.outlineWidth = 0;
    small.shadow = false;
    for (size_t c = 0; c < actor.anim.clips.size(); ++c) {
        const auto& clip = actor.anim.clips[c];
        double rowTop = titleH + c * cellH;
        drawText(cr, clip.name, 8, rowTop + cellH / 2.0, small);
        for (size_t i = 0; i < clip.frames.size(); ++i) {
            const auto& f = clip.frames[i];
            double cellLeft = labelW + i * cellW;
            setColor(cr, (i % 2) ? hex(0x6f7a66) : hex(0x667060));  // a grass-like ground
            cairo_rectangle(cr, cellLeft, rowTop, cellW - 2, cellH - timeH - 2);
            cairo_fill(cr);
            if (f.flag > 0) {
                cairo_rectangle(cr, cellLeft + 1, rowTop + 1, cellW - 4, cellH - timeH - 4);
                cairo_set_source_rgb(cr, 1, 0.85, 0.1);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            // Moves the origin so that the leftmost content lands on the padding. With b.left at
            // -20, ox is cellLeft + 26 and the content begins at cellLeft + 6.
            double ox = cellLeft + pad - b.left, oy = rowTop + pad - b.top;
            // The frame goes over the ground, and the boxes go over the frame so that it cannot
            // hide them.
            preview::drawFrame(cr, actor, f, ox, oy);
            strokeBox(cr, f.green, ox, oy, 0.2, 1.0);
            strokeBox(cr, f.red, ox, oy, 1.0, 0.15);
            drawText(cr, "x" + std::to_string(f.duration), cellLeft + 2, rowTop + cellH - 2, small);
        }
    }
    // The texture is used by every frame, so it is released only after the last row.
    cairo_surface_destroy(actor.texture);
    bool ok = canvas.writePng(path);
    std::printf("%s: %zu clips\n", path.c_str(), actor.anim.clips.size());
    return ok;
}

}  // namespace

bool writeClipSheets(const std::string& root, const std::string& outDir)
{
    std::vector<std::string> bases;
    if (DIR* d = opendir((root + "/anim").c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            // The length test drops a file named just ".dat", which would leave an empty base
            // name.
            if (n.size() > 4 && n.compare(n.size() - 4, 4, ".dat") == 0 && n != "guns0.dat") bases.push_back(n.substr(0, n.size() - 4));
        }
        closedir(d);
    }
    // readdir gives no fixed order, so sorting keeps runs comparable.
    std::sort(bases.begin(), bases.end());
    bool ok = true;
    // The call stands left of the && so that it still runs after an earlier failure.
    for (const std::string& base : bases) ok = writeOne(root, base, outDir + "/clips_" + base + ".png") && ok;
    return ok;
}
