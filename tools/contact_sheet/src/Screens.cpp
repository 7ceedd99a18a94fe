/*
 * Rebuilds six game screens from the atlases and pictures and joins them in one image. A single
 * Stage loads the atlases up front and is then handed to one function per screen, which places
 * frames by name on an 800 x 480 canvas. Positions are design points with y going up, while
 * cairo's y goes down, so the Stage flips them. Anything it fails to find is noted in the Stage
 * and turns the final result false, though the image is still written.
 */
#include "Screens.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "Pictures.h"
#include "artkit/Artkit.h"
#include "atlaspack/AtlasReader.h"

using namespace artkit;

namespace {

// The sheet is only borrowed here: many frames point to the same surface, which the Stage releases
// once through its own list.
struct FrameRef {
  cairo_surface_t* sheet;
  atlaspack::FrameEntry entry;
};

// Holds the loaded sheets and an index from frame name to sheet and rectangle. The index covers
// all atlases together, so a name found in two of them refers to the one loaded last.
class Stage {
 public:
  explicit Stage(const std::string& root) : root_(root) {}
  ~Stage() {
    for (cairo_surface_t* s : sheets_) cairo_surface_destroy(s);
  }
  void loadAtlas(const std::string& base) {
    atlaspack::AtlasInfo info = atlaspack::readAtlasPlist(root_ + "/" + base + ".plist");
    if (!info.ok) {
      missing_ = true;
      return;
    }
    // The texture name is relative to the plist's directory: "pic/common" gives "pic/". Without a
    // slash, npos + 1 wraps to 0 and the directory is empty.
    std::string dir = base.substr(0, base.find_last_of('/') + 1);
    cairo_surface_t* sheet = loadPicture(root_ + "/" + dir + info.textureFileName);
    if (!sheet) {
      missing_ = true;
      return;
    }
    sheets_.push_back(sheet);
    for (const auto& f : info.frames) frames_[f.name] = {sheet, f};
  }
  // Draws a frame with its anchor at design point (x, y), y up, like the game does.
  void frame(cairo_t* cr, const std::string& name, double x, double y, double ax = 0.5, double ay = 0.5,
             double scale = 1.0) {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
      std::fprintf(stderr, "contact_sheet: screens miss frame %s\n", name.c_str());
      missing_ = true;
      return;
    }
    // A trimmed frame: the kept part sits at its place inside the picture's own size.
    const atlaspack::FrameEntry& f = it->second.entry;
    const atlaspack::Rect& r = f.rect;
    cairo_save(cr);
    // The flip happens before the scaling, so the scale acts around the anchor point and does not
    // move it.
    cairo_translate(cr, x, 480 - y);
    cairo_scale(cr, scale, scale);
    // The anchor refers to the untrimmed picture. For a source 100 wide with anchor 0.5 and trim
    // 10, the kept part starts 40 left of the point. The vertical anchor is turned round because
    // it counts from the bottom: 0 puts the whole picture above the point.
    cairo_translate(cr, -f.sourceWidth * ax + f.trimX, -f.sourceHeight * (1 - ay) + f.trimY);
    // Without the clip the neighbouring frames of the sheet would be painted as well.
    cairo_rectangle(cr, 0, 0, r.w, r.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, it->second.sheet, -r.x, -r.y);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // Draws a whole picture centred on the point. It is read anew on each call and released right
  // after painting.
  void file(cairo_t* cr, const std::string& path, double x, double y) {
    cairo_surface_t* s = loadPicture(root_ + "/" + path);
    if (!s) {
      std::fprintf(stderr, "contact_sheet: screens miss %s\n", path.c_str());
      missing_ = true;
      return;
    }
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_set_source_surface(cr, s, x - w / 2.0, 480 - y - h / 2.0);
    cairo_paint(cr);
    cairo_surface_destroy(s);
  }
  // The surface belongs to the caller, unlike the sheets, which stay with the Stage.
  cairo_surface_t* raw(const std::string& path) { return loadPicture(root_ + "/" + path); }
  bool missing() const { return missing_; }

 private:
  std::string root_;
  std::vector<cairo_surface_t*> sheets_;
  std::map<std::string, FrameRef> frames_;
  // Once set it stays set, so one check after all screens is enough.
  bool missing_ = false;
};

// 25 x 15 squares of 32 pixels fill the 800 x 480 screen exactly.
void battleGround(cairo_t* cr) {
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 25; ++x) {
      cairo_rectangle(cr, x * 32, y * 32, 32, 32);
      setColor(cr, (x + y) % 2 ? hex(0x5d6b45) : hex(0x66754b));
      cairo_fill(cr);
    }
}

// Paints over everything drawn so far, so it has to come after the ground and before the panel
// that should stay bright.
void dim(cairo_t* cr) {
  setColor(cr, withAlpha(palette::black, 150 / 255.0));
  cairo_paint(cr);
}

void loading(Stage& st, cairo_t* cr) {
  st.file(cr, "pic/lording-2.jpg", 400, 240);
  if (cairo_surface_t* ring = st.raw("pic/lording-3.png")) {
    cairo_save(cr);
    cairo_move_to(cr, 400, 240);
    // Cuts the ring to a pie slice that starts at the top and runs clockwise, since y goes down in
    // cairo. 0.65 of a turn is 234 degrees. The move to the centre before the arc is what makes it
    // a slice.
    cairo_arc(cr, 400, 240, 200, -M_PI / 2, -M_PI / 2 + 2 * M_PI * 0.65);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_set_source_surface(cr, ring, 400 - cairo_image_surface_get_width(ring) / 2.0,
                             240 - cairo_image_surface_get_height(ring) / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(ring);
  }
  st.file(cr, "pic/lording-1.png", 400, 260);
}

// Later frames cover earlier ones, so the order of the calls is the stacking order.
void hud(Stage& st, cairo_t* cr) {
  battleGround(cr);
  st.frame(cr, "quan_xuanzhong.png", 420, 200);
  st.frame(cr, "fz03.png", 520, 250);
  st.frame(cr, "jiagongji.png", 520, 275);
  st.frame(cr, "add_jinbi01.png", 300, 250, 0.5, 0.5, 0.6);
  st.frame(cr, "icon_zhuanshi_s.png", 340, 240);
  st.frame(cr, "RPGBAO03.png", 200, 320, 0.5, 0.5, 1.4);
  // Anchor 0 pins the left edge, so these two frames start one pixel apart whatever their widths.
  st.frame(cr, "image-2656.png", 600, 340, 0, 0.5);
  st.frame(cr, "image-2661.png", 601, 340, 0, 0.5);
  st.frame(cr, "jiantou04.png", 470, 300, 1, 0.5);
  st.frame(cr, "n_shoubing_L.png", 95, 95);
  st.frame(cr, "n_shoubing_L02.png", 110, 105);
  st.frame(cr, "n_shoubing_R.png", 709.5, 90);
  st.frame(cr, "n_shoubing_R02.png", 690, 100);
  st.frame(cr, "n_zidanj.png", 616.5, 90);
  st.frame(cr, "zidan_07.png", 632, 17, 0.5, 0);
  st.frame(cr, "shuzi_xiegang.png", 590, 20);
  st.frame(cr, "n_zidanj02.png", 598.5, 57);
  const char* guns[4] = {"shouqiangxiao1.png", "jiqiangx2.png", "kuang_zhuangbei.png", "kuang_zhuangbei.png"};
  // The four slots are centred at x 300, 370, 440 and 510.
  for (int i = 0; i < 4; ++i) st.frame(cr, guns[i], 300 + 70 * i, 40);
  // Shares its point with the first slot and is drawn after it, so it lies on top.
  st.frame(cr, "kuang_zhuangbei02.png", 300, 40);
  st.frame(cr, "icon_hzjn.png", 697, 182);
  st.frame(cr, "icon_bdjn.png", 612, 182);
  st.frame(cr, "icon_donghua02.png", 745, 290);
  st.frame(cr, "hud_xuetiao_bg.png", 96, 455);
  st.frame(cr, "hud_an_zanting.png", 768, 450);
  st.frame(cr, "hud_jinbi_bg.png", 330, 455);
  st.frame(cr, "hud_zuanshi_bg.png", 480, 455);
  for (int i = 0; i < 4; ++i) st.frame(cr, "hud_nuqi_bg.png", 42 + i * 40, 425, 0, 0.5);
  // The first two places, x 30 and 76, take one icon and the last two, 122 and 168, the other.
  for (int i = 0; i < 4; ++i) st.frame(cr, i < 2 ? "icon_jiagj.png" : "icon_jiafy2.png", 30 + i * 46, 385);
}

void pause(Stage& st, cairo_t* cr) {
  battleGround(cr);
  dim(cr);
  st.frame(cr, "bg_jiesuan.png", 400, 240);
  st.frame(cr, "zi_yxzt.png", 393.5, 358);
  st.frame(cr, "an_zt_tczc.png", 213, 201);
  st.frame(cr, "an_zt_yy.png", 309, 201);
  st.frame(cr, "an_zt_yx.png", 405, 201);
  st.frame(cr, "an_zt_zdmz.png", 501, 201);
  st.frame(cr, "an_zt_jxyx.png", 597, 201);
  // The "off" mark on the music switch, at (47, height - 57) of the 94 x 100 button.
  st.frame(cr, "an_zt_yx02.png", 309 - 47 + 47, 201 - 50 + 100 - 57);
}

void victory(Stage& st, cairo_t* cr) {
  battleGround(cr);
  dim(cr);
  st.frame(cr, "bg_jiesuan.png", 400, 240);
  st.frame(cr, "zi_shengli.png", 393.5, 358);
  st.frame(cr, "zi_hdjli.png", 244, 272);
  st.frame(cr, "icon_jinbi.png", 327, 274);
  st.frame(cr, "icon_zhuanshi_s.png", 326.5, 228.5);
  st.frame(cr, "icon_slpj.png", 568.5, 230);
  st.frame(cr, "pingjia_S.png", 568.5, 170);
  st.frame(cr, "zi_yjswq.png", 237.5, 183.5);
  // Pinned by its left edge, so a wider or narrower picture grows only to the right.
  st.frame(cr, "zi_bu01.png", 296, 183.5, 0, 0.5);
  st.frame(cr, "an_chongshi.png", 233, 121);
  st.frame(cr, "an_xiayiguan.png", 572, 122);
}

void strongWave(Stage& st, cairo_t* cr) {
  battleGround(cr);
  st.frame(cr, "tishikuang03.png", 400, 284.5);
  st.frame(cr, "tishikuang01.png", 400, 319.5);
  st.frame(cr, "tishikuang02.png", 400, 249);
  st.frame(cr, "zi_wuzi.png", 384, 430);
}

void story(Stage& st, cairo_t* cr) {
  battleGround(cr);
  // The upper bar grows upwards from y 406 and the lower one downwards from y 74, which leaves the
  // 332 points between them open.
  st.frame(cr, "black.png", 400, 406, 0.5, 0);
  st.frame(cr, "black.png", 400, 74, 0.5, 1);
  st.frame(cr, "touxiang.png", 210.5, 230.5);
  st.frame(cr, "duihuakuang.png", 441.5, 105);
  st.frame(cr, "zi_djjx.png", 450, 159);
}

}  // namespace

bool writeScreens(const std::string& root, const std::string& outPath) {
  Stage st(root);
  for (const char* base : {"pic/common", "pic/text", "pic/picInGame_fullScreen", "pic/picInGameBlood",
                           "pic/picInGameJinBi", "pic/pic_game_1", "pic/GameImage", "pic/UI_AllUse"})
    st.loadAtlas(base);
  // The order here is the order on the sheet, left to right and then down; count below must match
  // the number of entries.
  void (*screens[])(Stage&, cairo_t*) = {loading, hud, pause, victory, strongWave, story};
  const int count = 6, columns = 2;
  // The row count is rounded up: 6 screens in 2 columns give 3 rows, so the sheet is 1600 x 1440.
  Canvas sheet(800 * columns, 480 * ((count + columns - 1) / columns));
  for (int i = 0; i < count; ++i) {
    // Each screen gets its own canvas, so art hanging over its edge is cut off and does not spill
    // into the next screen.
    Canvas screen(800, 480);
    screens[i](st, screen.cr());
    cairo_set_source_surface(sheet.cr(), screen.surface(), (i % columns) * 800, (i / columns) * 480);
    cairo_paint(sheet.cr());
  }
  // Writing comes first in the condition, so the sheet is saved even when something was missing.
  bool ok = sheet.writePng(outPath) && !st.missing();
  std::printf("%s: %d screens\n", outPath.c_str(), count);
  return ok;
}
