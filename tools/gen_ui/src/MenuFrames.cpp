// Menu side: difficulty cards, scene carousel pictures, small-level buttons, title plates.
#include <cmath>
#include <cstdio>

#include "FrameRegistry.h"
#include "LoosePictures.h"
#include "PaintKit.h"
#include "Scenery.h"

using namespace artkit;

namespace genui {

namespace {

// One big-level scene, drawn as a framed illustration of its theme (0..5).
void drawTheme(cairo_t* cr, double w, double h, int theme) {
  // One row of three sky colours per theme, in the same order as the cases below. The index is not
  // checked, so theme must stay within 0..5, and a further scene needs a row here as well as its
  // own case.
  const SkyColors skies[] = {{hex(0x3a6aa8), hex(0x7aa8d8), hex(0xf0d8a0)}, {hex(0x2a1a40), hex(0x8a3a60), hex(0xf0a060)},
                             {hex(0x202838), hex(0x485870), hex(0xa0a8b0)}, {hex(0x0c1424), hex(0x1c2c4c), hex(0x4a5a8a)},
                             {hex(0x3a2a1a), hex(0x7a5a30), hex(0xd0a050)}, {hex(0x0a1a14), hex(0x1a4030), hex(0x8ad070)}};
  drawSky(cr, w, h, skies[theme]);
  // The seed depends only on the theme, so a scene comes out the same on each run. Only the
  // apartment windows of theme 2 draw numbers from it.
  Lcg rng(100 + theme);
  switch (theme) {
    case 0: {  // Campus: school building with a clock tower and a fence.
      drawSkyline(cr, w, h * 0.7, h * 0.3, 1.0, 200, hex(0x5a6a80), false);
      roundedRectPath(cr, w * 0.15, h * 0.38, w * 0.7, h * 0.4, 4);
      fillShaded(cr, hex(0xc86a4a), h * 0.38, h * 0.78);
      roundedRectPath(cr, w * 0.43, h * 0.16, w * 0.14, h * 0.26, 3);
      fillShaded(cr, hex(0xd87a5a), h * 0.16, h * 0.42);
      circlePath(cr, w * 0.5, h * 0.25, h * 0.05);
      fillOutlined(cr, palette::cream);
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 2; ++j) {
          // Six columns start at 0.19 w and step by 0.11 w, so the last ends at 0.74 + 0.06 = 0.80
          // w, inside the building that spans 0.15 to 0.85 w. The two rows sit at 0.45 h and 0.59
          // h, below the clock.
          cairo_rectangle(cr, w * (0.19 + i * 0.11), h * (0.45 + j * 0.14), w * 0.06, h * 0.08);
          fillOutlined(cr, hex(0x9ad0f0), 1.5);
        }
      break;
    }
    case 1: {  // Shopping street: shop fronts with awnings and neon.
      drawSkyline(cr, w, h * 0.55, h * 0.35, 1.0, 210, hex(0x3a2040), true);
      for (int i = 0; i < 4; ++i) {
        double x = i * w / 4;
        roundedRectPath(cr, x + 4, h * 0.35, w / 4 - 8, h * 0.45, 3);
        fillShaded(cr, i % 2 ? hex(0x6a4a7a) : hex(0x4a5a7a), h * 0.35, h * 0.8);
        for (int s = 0; s < 5; ++s) {
          // Each awning is cut into five equal stripes across its shop front. With w = 280 a front
          // is 280 / 4 - 8 = 62 wide and a stripe 12.4. Odd stripes are white; the others are
          // green or red by turns from shop to shop.
          polygonPath(cr, {{x + 4 + s * (w / 4 - 8) / 5, h * 0.42}, {x + 4 + (s + 1) * (w / 4 - 8) / 5, h * 0.42},
                           {x + 4 + (s + 1) * (w / 4 - 8) / 5, h * 0.48}, {x + 4 + s * (w / 4 - 8) / 5, h * 0.48}});
          setColor(cr, s % 2 ? palette::white : (i % 2 ? palette::red : palette::green));
          cairo_fill(cr);
        }
        cairo_rectangle(cr, x + 14, h * 0.52, w / 4 - 28, h * 0.2);
        fillOutlined(cr, withAlpha(palette::goldLight, 0.8), 1.5);
      }
      break;
    }
    case 2: {  // Residential block: tall apartment towers.
      for (int i = 0; i < 4; ++i) {
        // Roof lines alternate between 0.18 h and 0.30 h, while each tower ends at 0.8 h, because
        // its height is computed as 0.8 h minus the top.
        double x = w * (0.05 + i * 0.24), top = h * (0.18 + (i % 2) * 0.12);
        cairo_rectangle(cr, x, top, w * 0.2, h * 0.8 - top);
        fillShaded(cr, i % 2 ? hex(0x8a8a7a) : hex(0x7a7a8a), top, h * 0.8);
        // Window rows are a fixed 14 units apart, so the taller towers get more of them. At h =
        // 178 a tower with its top at 32 has rows from y = 40 to y = 124, seven in all; the next,
        // at 138, would pass the limit of 133.5.
        for (double y = top + 8; y < h * 0.75; y += 14)
          for (int k = 0; k < 3; ++k) {
            cairo_rectangle(cr, x + 6 + k * w * 0.06, y, w * 0.04, 7);
            // One random number is drawn per window, and about three in ten are lit. Another draw
            // from rng before or inside this loop would change which windows light up.
            setColor(cr, rng.uniform() < 0.3 ? hex(0xffd080) : hex(0x3a4050));
            cairo_fill(cr);
          }
      }
      break;
    }
    case 3: {  // Police district: station and a patrol car with lights.
      drawSkyline(cr, w, h * 0.6, h * 0.35, 1.0, 230, hex(0x141c30), true);
      roundedRectPath(cr, w * 0.1, h * 0.35, w * 0.8, h * 0.42, 4);
      fillShaded(cr, hex(0x5a6a8a), h * 0.35, h * 0.77);
      roundedRectPath(cr, w * 0.3, h * 0.39, w * 0.4, h * 0.1, 3);
      fillOutlined(cr, palette::blueDark);
      TextStyle t = labelStyle(h * 0.07);
      drawTextCentered(cr, "POLICE", w * 0.5, h * 0.44, t);
      roundedRectPath(cr, w * 0.55, h * 0.66, w * 0.32, h * 0.12, 8);
      fillShaded(cr, palette::white, h * 0.66, h * 0.78);
      roundedRectPath(cr, w * 0.64, h * 0.62, w * 0.06, h * 0.04, 2);
      fillOutlined(cr, palette::red, 1.5);
      roundedRectPath(cr, w * 0.7, h * 0.62, w * 0.06, h * 0.04, 2);
      fillOutlined(cr, palette::blue, 1.5);
      // The glow fades to alpha 0 at its rim, which is why a plain cairo_paint over the whole clip
      // area tints only the surroundings of the two beacons.
      setRadialGradient(cr, w * 0.67, h * 0.63, h * 0.2, withAlpha(palette::red, 0.5), withAlpha(palette::red, 0));
      cairo_paint(cr);
      break;
    }
    case 4: {  // Factory: chimneys and smoke.
      for (int i = 0; i < 3; ++i) {
        double x = w * (0.2 + i * 0.25);
        // The chimneys end at 0.65 h but are drawn before the factory body, whose roof lies
        // between 0.4 h and 0.5 h, so their lower ends are hidden behind it.
        cairo_rectangle(cr, x, h * 0.15, w * 0.06, h * 0.5);
        fillShaded(cr, hex(0x8a5a3a), h * 0.15, h * 0.65);
        for (int k = 0; k < 4; ++k) {
          // Each puff moves 8 units right and 0.04 h up and grows by 0.015 h. The fourth is
          // centred at y = 0, so its upper half is cut off by the edge of the picture.
          circlePath(cr, x + w * 0.03 + k * 8, h * 0.12 - k * h * 0.04, h * (0.04 + k * 0.015));
          setColor(cr, withAlpha(hex(0x5a504a), 0.6));
          cairo_fill(cr);
        }
      }
      // A saw-tooth roof: three full teeth rise from 0.5 h to 0.4 h over 0.2 w and drop straight
      // back, with a slope of the same kind at either side.
      polygonPath(cr, {{0, h * 0.8}, {0, h * 0.5}, {w * 0.2, h * 0.4}, {w * 0.2, h * 0.5}, {w * 0.4, h * 0.4},
                       {w * 0.4, h * 0.5}, {w * 0.6, h * 0.4}, {w * 0.6, h * 0.5}, {w * 0.8, h * 0.4}, {w * 0.8, h * 0.5},
                       {w, h * 0.4}, {w, h * 0.8}});
      fillShaded(cr, hex(0x6a6050), h * 0.4, h * 0.8);
      break;
    }
    default: {  // Ruined lab: cracked dome and toxic glow.
      drawSkyline(cr, w, h * 0.7, h * 0.25, 1.0, 250, hex(0x10241c), false);
      // Without a fresh path, cairo_arc would join the start of the dome to any point left over
      // from earlier drawing. The arc from pi to 2 pi runs over the top because y grows downwards,
      // and closing it gives the flat base.
      cairo_new_path(cr);
      cairo_arc(cr, w * 0.5, h * 0.72, w * 0.3, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      fillShaded(cr, hex(0xb0c0c8), h * 0.42, h * 0.72);
      cairo_move_to(cr, w * 0.42, h * 0.45);
      cairo_line_to(cr, w * 0.47, h * 0.55);
      cairo_line_to(cr, w * 0.44, h * 0.62);
      setColor(cr, palette::outline);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
      setRadialGradient(cr, w * 0.5, h * 0.75, h * 0.4, withAlpha(hex(0x9aff5a), 0.55), withAlpha(hex(0x9aff5a), 0));
      cairo_paint(cr);
      break;
    }
  }
  // The street comes after the scene so that it covers the feet of the buildings, which reach down
  // as far as 0.8 h. The three zombies come last and stand in front of everything.
  drawStreet(cr, w, h * 0.78, h * 0.22);
  for (int i = 0; i < 3; ++i)
    drawZombie(cr, w * (0.15 + i * 0.33), h * (0.95 - (i % 2) * 0.04), h * 0.3, i % 2 ? 1 : -1, i + theme, true,
               hex(0x0a0a0c));
}

// Layers a framed picture: the slate frame with its shadow, then the theme clipped to a rounded
// window, then an outline and a gloss on top. The theme is painted in a space of its own, 280 x
// 178, with its origin at the window's corner.
Canvas scenePicture(int theme) {
  const int W = 300, H = 200;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  // The lambda can use W and H without capturing them because they are compile-time constants;
  // sizes known only at run time would have to be captured.
  drawWithShadow(c, [](cairo_t* g) {
    roundedRectPath(g, 4, 4, W - 8, H - 10, 16);
    setColor(g, palette::slateEdge);
    cairo_fill_preserve(g);
    strokeOutline(g, 2.5);
  }, ShadowStyle{0, 4, 4, 0.55});
  cairo_save(cr);
  roundedRectPath(cr, 10, 10, W - 20, H - 22, 11);
  cairo_clip(cr);
  cairo_translate(cr, 10, 10);
  drawTheme(cr, W - 20, H - 22, theme);
  // Drops both the clip and the shift by (10, 10), so the outline below uses canvas coordinates
  // again. Stroked under the clip, that line would lose its outer half.
  cairo_restore(cr);
  roundedRectPath(cr, 10, 10, W - 20, H - 22, 11);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  glossHighlight(cr, W * 0.3, 20, W * 0.25, 8, 0.25);
  return c;
}

// The card shows its level twice: level + 1 zombie heads in the illustration and level + 1 bright
// skulls below the title. The level indexes both tables unchecked, so it must be 0, 1 or 2.
Canvas difficultyCard(int level) {
  const int W = 220, H = 300;
  const Rgba bases[] = {palette::green, palette::orange, palette::red};
  const char* names[] = {"EASY", "NORMAL", "HARD"};
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  drawWithShadow(c, [&](cairo_t* g) { drawPanel(g, 4, 4, W - 8, H - 12, 16, false); }, ShadowStyle{0, 5, 5, 0.55});
  roundedRectPath(cr, 16, 16, W - 32, 160, 10);
  setVerticalGradient(cr, 16, 176, lighten(bases[level], 0.2), darken(bases[level], 0.5));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // Zombie heads, one more per difficulty.
  for (int i = 0; i <= level; ++i) {
    // Centres the row of heads on the card, 52 apart. One head stands at 110, two at 84 and 136,
    // three at 58, 110 and 162.
    double x = W / 2.0 + (i - level / 2.0) * 52;
    // Staggers the heads in height. Level 0 puts its head at y = 90, level 1 uses 90 and 102, and
    // level 2 lifts the middle head to 90 between two at 96. The size grows from 28 to 32 with the
    // level.
    drawIcon(cr, Icon::ZombieHead, x, 96 - (i == level / 2 ? 6 : 0) + (level == 1 ? (i == 0 ? 0 : 6) : 0), 28 + level * 2);
  }
  // Skull rating pips.
  for (int i = 0; i < 3; ++i) {
    double x = W / 2.0 + (i - 1) * 40;
    // Each skull gets a canvas of its own because greyed works on a whole picture; the skulls
    // above the level are pasted as dimmed grey copies.
    Canvas pip(36, 36);
    drawIcon(pip.cr(), Icon::Skull, 18, 18, 14);
    if (i <= level) pasteCentered(cr, pip, x, 250);
    else pasteCentered(cr, greyed(pip, 0.4), x, 250);
  }
  drawTitlePlate(cr, 16, 184, W - 32, 46, bases[level]);
  drawTextFitted(cr, names[level], W / 2.0, 204, W - 90, labelStyle(26));
  return c;
}

Canvas bigLock() {
  Canvas c(74, 84);
  drawWithShadow(c, [](cairo_t* cr) { drawIcon(cr, Icon::Lock, 37, 44, 34); }, ShadowStyle{0, 3, 3, 0.55});
  return c;
}

// A small-level button, 100 x 100: the level numbers sit at the top, the grade at the bottom.
Canvas levelButton(bool unlocked) {
  const int S = 100;
  Canvas c(S, S);
  cairo_t* cr = c.cr();
  Rgba base = unlocked ? palette::orange : palette::greyDark;
  drawWithShadow(c, [&](cairo_t* g) { drawButtonBody(g, 3, 2, S - 6, S - 8, base, 16); }, ShadowStyle{0, 2, 2.5, 0.5});
  roundedRectPath(cr, 12, 10, S - 24, 34, 8);
  setColor(cr, withAlpha(palette::black, 0.3));
  cairo_fill(cr);
  // The grade stamp of a won level goes on the lower half; a locked level shows its lock there.
  if (!unlocked) drawIcon(cr, Icon::Lock, S / 2.0, 62, 20);
  return c;
}

// The canvas is as large as the level button's, 100 x 100, and the middle is left transparent, so
// a button underneath shows through. One path is stroked twice: 5 wide in the dark colour, then
// 2.5 in gold, leaving a dark edge of 1.25 on either side.
Canvas levelFrame() {
  const int S = 100;
  Canvas c(S, S);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 4, 3, S - 8, S - 12, 15);
  setColor(cr, palette::outline);
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  setVerticalGradient(cr, 0, S, palette::goldLight, palette::goldDark);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 2; ++i) {
    double x = i ? S - 10 : 10;
    starPath(cr, x, 8, 7, 3, 4);
    fillOutlined(cr, palette::goldLight, 1.2);
  }
  return c;
}

Canvas levelDash() {
  Canvas c(16, 28);
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 2, 12, 12, 5, 2);
  setColor(cr, palette::white);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.5);
  return c;
}

Canvas shineStrip() {
  Canvas c(77, 10);
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 10);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 0.9, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference after cairo_set_source, so this releases only the one from
  // the create call. Leaving it out would leak the pattern.
  cairo_pattern_destroy(p);
  return c;
}

Canvas levelGridBackground() {
  const int W = 510, H = 320;
  Canvas c(W, H);
  drawWithShadow(c, [](cairo_t* cr) { drawPanel(cr, 4, 4, W - 8, H - 12, 18); }, ShadowStyle{0, 5, 5, 0.55});
  cairo_t* cr = c.cr();
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col) {
      // Eight dark wells in two rows of four. A step of 112 across leaves gaps of 6, and 137 down
      // leaves gaps of 25. The last well ends at x = 474 and y = 279, inside the panel.
      roundedRectPath(cr, 32 + col * 112, 30 + row * 137, 106, 112, 14);
      setColor(cr, withAlpha(palette::black, 0.25));
      cairo_fill(cr);
    }
  return c;
}

Canvas titlePlate() {
  Canvas c(380, 70);
  drawWithShadow(c, [](cairo_t* cr) { drawTitlePlate(cr, 4, 4, 372, 58, palette::slateLight); }, ShadowStyle{0, 3, 3, 0.5});
  cairo_t* cr = c.cr();
  roundedRectPath(cr, 40, 8, 300, 5, 2.5);
  setColor(cr, palette::orange);
  cairo_fill(cr);
  return c;
}

Canvas strengthIcon() {
  Canvas c(44, 44);
  drawWithShadow(c, [](cairo_t* cr) {
    circlePath(cr, 22, 21, 19);
    setRadialGradient(cr, 18, 16, 24, palette::greenLight, palette::greenDark);
    cairo_fill_preserve(cr);
    strokeOutline(cr);
    drawIcon(cr, Icon::Lightning, 22, 21, 13);
  }, ShadowStyle{0, 2, 2, 0.5});
  return c;
}

Canvas signInButton() {
  Canvas c(86, 80);
  drawWithShadow(c, [](cairo_t* cr) { drawButtonBody(cr, 3, 2, 80, 72, palette::blue, 18); }, ShadowStyle{0, 2, 2.5, 0.5});
  cairo_t* cr = c.cr();
  drawIcon(cr, Icon::Calendar, 43, 30, 18);
  drawTextFitted(cr, "SIGN IN", 43, 57, 70, labelStyle(14));
  return c;
}

}  // namespace

// Binds each file name to the painter that makes its picture. File numbers start at 1 but painter
// arguments at 0, so nandu_bg1.png is difficultyCard(0) and changjing06.png is scenePicture(5).
// The lambdas capture the loop variable by value, so a painter keeps its own number when the loop
// moves on.
void registerMenuFrames(FrameRegistry& r) {
  r.add("bg.png", paintDifficultyBackground);
  r.add("an_fanhui.png", [] { return iconButton(170, 62, palette::slateLight, "BACK", Icon::Home); });
  r.add("an_jixu.png", [] { return iconButton(190, 62, palette::green, "CONTINUE", Icon::ArrowRight); });
  r.add("an_qiandao03.png", signInButton);
  r.add("bgk_biaoti.png", titlePlate);
  for (int i = 0; i < 3; ++i) {
    char n[32];
    std::snprintf(n, sizeof n, "nandu_bg%d.png", i + 1);
    r.add(n, [i] { return difficultyCard(i); });
  }
  r.add("suo_L.png", bigLock);
  for (int t = 0; t < 6; ++t) {
    char n[32];
    std::snprintf(n, sizeof n, "changjing%02d.png", t + 1);
    r.add(n, [t] { return scenePicture(t); });
  }
  r.add("bg_guanqia.png", levelGridBackground);
  r.add("an_guanqia02.png", [] { return levelButton(false); });
  r.add("an_guanqia04.png", [] { return levelButton(true); });
  r.add("an_guanqia.png", levelFrame);
  r.add("shuzi_22x28_bai02.png", levelDash);
  r.add("an_guanqia_00.png", shineStrip);
  r.add("icon_tili.png", strengthIcon);
}

}  // namespace genui
