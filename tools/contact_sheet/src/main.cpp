// contact_sheet [resourcesDir] [outDir]: one PNG per asset group, every frame labelled.
//   contact_sheet pictures OUT.png TITLE PICTURE... puts given pictures on one sheet.
//   <atlas>.png for every atlas plist found (pic/, anim/, map/), loose.png for the pictures
//   opened by path, strips.png for the digit strips, screens.png with the art at the places
//   the game puts it (loading, HUD, pause, victory, strong-wave banner), and clips_<base>.png
//   for every animation file: each clip's frames in play order with their boxes.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>


#include "artkit/Artkit.h"
#include "atlaspack/Atlas.h"
#include "atlaspack/AtlasReader.h"
#include "ClipSheets.h"
#include "Pictures.h"
#include "Screens.h"

using namespace artkit;

namespace {

// One labelled cell of a sheet. Each tile holds its own reference to the picture, so tiles cut
// from one atlas can share a surface and still be released one by one.
struct Tile {
  std::string label;
  cairo_surface_t* picture;  // owned
  int x, y, w, h;            // source rectangle
};

// Collects the files below rel, going into subdirectories, as paths relative to root. A directory
// that cannot be opened adds nothing.
void listFiles(const std::string& root, const std::string& rel, std::vector<std::string>& out) {
  DIR* d = opendir((root + "/" + rel).c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    std::string r = rel.empty() ? n : rel + "/" + n;
    struct stat st;
    if (stat((root + "/" + r).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) listFiles(root, r, out);
    else out.push_back(r);
  }
  closedir(d);
  // Nested calls sort what has been gathered so far; the outermost call sorts last and so puts the
  // whole list in order.
  std::sort(out.begin(), out.end());
}

// Lays the tiles out in rows on a checkerboard with labels; writes outDir/name.png.
bool writeSheet(const std::string& path, const std::string& title, std::vector<Tile>& tiles, double maxCell) {
  const int width = 1600, pad = 10, labelH = 16;
  int x = pad, y = 44, rowH = 0;
  struct Place { int x, y; double scale; };
  // Places are worked out in a first pass, because the canvas needs its height before anything can
  // be drawn.
  std::vector<Place> places;
  for (const Tile& t : tiles) {
    // Shrinks the longer side to maxCell but does not enlarge small pictures: 520 x 100 with a
    // limit of 260 gets scale 0.5 and becomes 260 x 50.
    double scale = std::min(1.0, maxCell / std::max(t.w, t.h));
    TextStyle ls = labelStyle(11);
    ls.outlineWidth = 0;
    ls.shadow = false;
    int labelW = static_cast<int>(measureText(t.label, ls).width) + 4;
    // A cell is at least as wide as its label, up to 240 pixels; a longer label does not widen it
    // further.
    int cw = std::max(static_cast<int>(std::ceil(t.w * scale)), std::min(labelW, 240)), ch = static_cast<int>(std::ceil(t.h * scale)) + labelH;
    // The tile would cross the right margin, so a new row starts below the tallest cell of this
    // one.
    if (x + cw > width - pad) {
      x = pad;
      y += rowH + pad;
      rowH = 0;
    }
    places.push_back({x, y, scale});
    x += cw + pad;
    rowH = std::max(rowH, ch);
  }
  int height = y + rowH + pad;
  Canvas c(width, height);
  cairo_t* cr = c.cr();
  setColor(cr, hex(0x3b3f46));
  cairo_paint(cr);
  drawText(cr, title, 10, 30, labelStyle(20));
  for (size_t i = 0; i < tiles.size(); ++i) {
    const Tile& t = tiles[i];
    const Place& p = places[i];
    double w = t.w * p.scale, h = t.h * p.scale;
    // Checkerboard under the frame so transparency shows.
    cairo_save(cr);
    cairo_rectangle(cr, p.x, p.y, w, h);
    // The clip is set before the scaling, in sheet pixels. It trims the checkerboard squares at
    // the edges and hides the rest of the atlas around the frame.
    cairo_clip(cr);
    for (int cy = 0; cy < h; cy += 8)
      for (int cx = 0; cx < w; cx += 8) {
        setColor(cr, ((cx + cy) / 8) % 2 ? hex(0x9aa0a8) : hex(0x7a8088));
        cairo_rectangle(cr, p.x + cx, p.y + cy, 8, 8);
        cairo_fill(cr);
      }
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, p.scale, p.scale);
    // Shifts the atlas so that the frame's top left corner falls on the cell's corner.
    cairo_set_source_surface(cr, t.picture, -t.x, -t.y);
    cairo_paint(cr);
    cairo_restore(cr);
    TextStyle ls = labelStyle(11);
    ls.outlineWidth = 0;
    ls.shadow = false;
    // The baseline 12 below the picture falls within the 16 pixels that the layout kept for the
    // label.
    drawText(cr, t.label, p.x, p.y + h + 12, ls);
  }
  bool ok = c.writePng(path);
  std::printf("%s: %zu pictures\n", path.c_str(), tiles.size());
  return ok;
}

}  // namespace

// contact_sheet pictures OUT.png TITLE PICTURE...: the given pictures on one sheet, each
// labelled with its file name (the previewers' layout pictures).
int writePictureSheet(int argc, char** argv) {
  // The program name, the word "pictures", the output and the title come first, so at least one
  // picture makes five arguments.
  if (argc < 5) {
    std::fprintf(stderr, "usage: contact_sheet pictures OUT.png TITLE PICTURE...\n");
    return 2;
  }
  std::vector<Tile> tiles;
  bool ok = true;
  for (int i = 4; i < argc; ++i) {
    std::string path = argv[i];
    cairo_surface_t* s = loadPicture(path);
    if (!s) {
      std::fprintf(stderr, "contact_sheet: cannot read %s\n", path.c_str());
      // An unreadable picture is left out, but the sheet is still made from the others and the
      // exit code becomes 1.
      ok = false;
      continue;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    tiles.push_back({name, s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)});
  }
  ok = writeSheet(argv[2], argv[3], tiles, 380) && ok;
  for (auto& t : tiles) cairo_surface_destroy(t.picture);
  return ok ? 0 : 1;
}

// Makes every sheet in one run. A failure is remembered in ok and the work goes on, so one bad
// asset costs only its own sheet and the exit code.
int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "pictures") return writePictureSheet(argc, argv);
  std::string root = argc > 1 ? argv[1] : BUILD_RESOURCES_DIR;
  std::string out = argc > 2 ? argv[2] : CONTACT_OUTPUT_DIR;
  std::vector<std::string> files;
  listFiles(root, "", files);
  std::vector<std::string> atlasTextures;
  bool ok = true;
  for (const std::string& f : files) {
    if (f.size() < 6 || f.compare(f.size() - 6, 6, ".plist") != 0) continue;
    atlaspack::AtlasInfo info = atlaspack::readAtlasPlist(root + "/" + f);
    // A plist that is not an atlas, or has no frames, is passed over without counting as a
    // failure.
    if (!info.ok || info.frames.empty()) continue;
    std::string dir = f.find('/') == std::string::npos ? "" : f.substr(0, f.find_last_of('/') + 1);
    std::string tex = dir + info.textureFileName;
    // Noted before the texture is loaded, so that even an unreadable one is not taken for a loose
    // picture later.
    atlasTextures.push_back(tex);
    cairo_surface_t* sheet = loadPicture(root + "/" + tex);
    if (!sheet) {
      std::fprintf(stderr, "contact_sheet: cannot read %s\n", tex.c_str());
      ok = false;
      continue;
    }
    std::vector<Tile> tiles;
    for (auto& e : info.frames) {
      // One reference for each tile on top of the one from loading. With three frames the count is
      // four: the loop after the sheet drops three and the last destroy frees the surface.
      cairo_surface_reference(sheet);
      tiles.push_back({e.name, sheet, e.rect.x, e.rect.y, e.rect.w, e.rect.h});
    }
    // The path becomes part of a flat file name: "pic/common.plist" is written as
    // "pic_common.png".
    std::string group = f.substr(0, f.size() - 6);
    std::replace(group.begin(), group.end(), '/', '_');
    ok = writeSheet(out + "/" + group + ".png", f + "  (" + std::to_string(info.width) + " x " +
                    std::to_string(info.height) + ", " + std::to_string(info.frames.size()) + " frames)", tiles, 260) && ok;
    for (auto& t : tiles) cairo_surface_destroy(t.picture);
    cairo_surface_destroy(sheet);
  }
  // Loose pictures and digit strips.
  std::vector<Tile> loose, strips;
  for (const std::string& f : files) {
    bool picture = (f.size() > 4 && (f.compare(f.size() - 4, 4, ".png") == 0 || f.compare(f.size() - 4, 4, ".jpg") == 0));
    // Needs the complete texture list, which is why this is a second pass over the files.
    if (!picture || std::find(atlasTextures.begin(), atlasTextures.end(), f) != atlasTextures.end()) continue;
    // rfind with position 0 tests only the start of the path, so these directories are skipped at
    // the top level alone.
    if (f.rfind("fonts/", 0) == 0 || f.rfind("anim/", 0) == 0 || f.rfind("map/", 0) == 0) continue;
    cairo_surface_t* s = loadPicture(root + "/" + f);
    if (!s) continue;
    Tile t{f, s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    bool strip = f.find("shuzi") != std::string::npos || f.find("zi_11x16") != std::string::npos;
    (strip ? strips : loose).push_back(t);
  }
  if (!loose.empty()) ok = writeSheet(out + "/loose.png", "Pictures opened by path", loose, 800) && ok;
  if (!strips.empty()) ok = writeSheet(out + "/strips.png", "Digit strips (glyphs from '0')", strips, 800) && ok;
  for (auto& t : loose) cairo_surface_destroy(t.picture);
  for (auto& t : strips) cairo_surface_destroy(t.picture);
  // The writers stand left of the &&, so the screens and clip sheets are made even after an
  // earlier failure.
  ok = writeScreens(root, out + "/screens.png") && ok;
  ok = writeClipSheets(root, out) && ok;
  return ok ? 0 : 1;
}
