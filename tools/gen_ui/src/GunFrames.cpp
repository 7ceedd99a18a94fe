// Gun pictures: big store pictures, small slot pictures (HUD buttons, equip slots), empty slot.
#include <string>

#include "FrameRegistry.h"
#include "PaintKit.h"

using namespace artkit;

namespace genui {

namespace {

const char* kBigNames[18] = {"shouqiang1.png", "jiqiang1.png", "sandan1.png", "juji1.png", "shouqiang2.png",
                             "jiqiang2.png",   "sandan2.png",  "juji2.png",   "shouqiang3.png", "jiqiang3.png",
                             "sandan3.png",    "juji3.png",    "shouqiang4.png", "jiqiang4.png", "sandan4.png",
                             "juji4.png",      "jiatl.png",    "rpg.png"};
const char* kSmallNames[18] = {"shouqiangxiao1.png", "jiqiangx1.png", "sandanx1.png", "jujix1.png", "shouqiangxiao2.png",
                               "jiqiangx2.png",      "sandanx2.png",  "jujix2.png",   "shouqiangxiao3.png", "jiqiangx3.png",
                               "sandanx3.png",       "jujix3.png",    "shouqiangxiao4.png", "jiqiangx4.png", "sandanx4.png",
                               "jujix4.png",         "jiatlx.png",    "rpgx.png"};

Canvas emptySlot() {
  Canvas c(64, 64);
  drawSlot(c.cr(), 2, 2, 60, 60);
  cairo_t* cr = c.cr();
  drawIcon(cr, Icon::Plus, 32, 32, 10);
  return c;
}

// Small picture: the gun on its slot, tier shown by the rim colour.
Canvas smallGun(int gunType) {
  const Rgba rims[5] = {palette::slateEdge, palette::steel, palette::green, palette::blue, palette::gold};
  int tier = gunTier(gunType);
  Canvas c(64, 64);
  drawSlot(c.cr(), 2, 2, 60, 60, gunType >= 16 ? palette::orange : rims[tier]);
  Canvas gun = gunPicture(58, 50, gunFamily(gunType), tier, 0.95);
  pasteCentered(c.cr(), gun, 32, 32);
  return c;
}

// Big picture for the store: the gun on a soft spotlight.
Canvas bigGun(int gunType) {
  Canvas c(200, 110);
  cairo_t* cr = c.cr();
  ellipsePath(cr, 100, 62, 96, 44);
  setRadialGradient(cr, 100, 62, 96, withAlpha(palette::orangeLight, 0.35), withAlpha(palette::orange, 0));
  cairo_fill(cr);
  Canvas gun = gunPicture(196, 104, gunFamily(gunType), gunTier(gunType), 0.96);
  pasteCentered(cr, gun, 100, 55);
  return c;
}

}  // namespace

void registerGunFrames(FrameRegistry& r) {
  for (int g = 0; g < 18; ++g) {
    r.add(kBigNames[g], [g] { return bigGun(g); });
    r.add(kSmallNames[g], [g] { return smallGun(g); });
  }
  r.add("kuang_zhuangbei.png", emptySlot);
  // The gun-gift prompt's pictures of the six gift guns (gun types 1..6), to fit its well.
  for (int g = 1; g <= 6; ++g)
    r.add("lw_qiang_" + std::to_string(g) + ".png", [g] { return gunPicture(176, 92, gunFamily(g), gunTier(g), 0.95); });
}

}  // namespace genui
