// Text pictures: titles, captions, hints, gun and skill names, toasts, rendered from the TTF.
#include <cstdio>
#include <sstream>
#include <vector>

#include "FrameRegistry.h"
#include "PaintKit.h"

using namespace artkit;

namespace genui {

namespace {

enum class Look { Title, Label, Accent, Cool, Danger };

// Turns a table entry's look into a full style. Label has no case of its own and takes the
// default, so a new Look without a case here is silently drawn as a label.
TextStyle styleFor(Look look, double size) {
  switch (look) {
    case Look::Title: return titleStyle(size);
    case Look::Accent: return accentStyle(size);
    case Look::Cool: return coolStyle(size);
    case Look::Danger: return dangerStyle(size);
    default: return labelStyle(size);
  }
}

// One row of the table in registerTextFrames: the picture's name, its words and how to draw them.
// The pointers refer to string literals, which live for the whole run, so a row owns nothing.
struct TextFrame {
  const char* frame;
  const char* text;
  Look look;
  double size;
};

// Several centred lines (skill descriptions, notices).
Canvas paragraph(const std::vector<std::string>& lines, const TextStyle& style, int width) {
  // Lines are 1.3 sizes apart, with the first centred at 0.75 of a size. Two lines at size 24 give
  // a height of 2 * 31.2 + 14.4 = 76.8, cut to 76, with centres at 18 and 49.2. The width is fixed
  // by the caller, and 4 stays free on each side.
  double lineH = style.size * 1.3;
  int h = static_cast<int>(lines.size() * lineH + style.size * 0.6);
  Canvas c(width, h);
  for (size_t i = 0; i < lines.size(); ++i)
    drawTextFitted(c.cr(), lines[i], width / 2.0, style.size * 0.75 + i * lineH, width - 8, style);
  return c;
}

// Cuts at each bar and drops it, so "a|b" gives two lines. An empty string gives no lines and a
// bar at the very end adds none, but two bars in a row keep an empty line between them.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string line;
  while (std::getline(ss, line, '|')) out.push_back(line);
  return out;
}

// A toast: panel with an icon and a line of text.
Canvas toast(const std::string& text, Icon icon) {
  const int W = 360, H = 90;
  Canvas c(W, H);
  // The panel ends at y = 82, which leaves 8 below it for the shadow against 4 on the other sides.
  drawWithShadow(c, [](cairo_t* cr) { drawPanel(cr, 4, 4, W - 8, H - 12, 14, false); }, ShadowStyle{0, 3, 4, 0.5});
  cairo_t* cr = c.cr();
  // `icon` is only a switch here and is never drawn itself: Star shows a diamond and any other
  // value shows a coin.
  if (icon == Icon::Star) drawDiamond(cr, 50, 40, 22);
  else drawCoin(cr, 50, 40, 22);
  drawTextFitted(cr, text, 205, 40, 250, dangerStyle(26));
  return c;
}

Canvas levelUpTitle() {
  // The words are painted to a canvas of their own first, because the final size depends on
  // theirs. The extra 40 and 30 make a margin of 20 at the sides and 15 above and below, which
  // gives the glow room.
  Canvas t = words("LEVEL UP!", titleStyle(64));
  Canvas c(t.width() + 40, t.height() + 30);
  cairo_t* cr = c.cr();
  // The same picture is pasted twice, once as the shape of the glow and once sharp on top. Both
  // need the same offset, or the halo slips out from behind the letters.
  drawGlow(c, [&](cairo_t* g) { paste(g, t, 20, 15); }, palette::orange, 10, 1.5);
  paste(cr, t, 20, 15);
  return c;
}

}  // namespace

// Adds every text picture as a painter under its file name. Plain one-line texts come from the
// table; those that need several lines, a panel or a glow are added one by one after it.
void registerTextFrames(FrameRegistry& r) {
  const TextFrame frames[] = {
      // Gun classes (class pictures of the store) and unlocked-gun names (win dialog), GunType order.
      {"bzi_sou01.png", "PISTOL I", Look::Accent, 22}, {"bzi_bu01.png", "RIFLE I", Look::Accent, 22},
      {"bzi_sandan01.png", "SHOTGUN I", Look::Accent, 22}, {"bzi_juji01.png", "SNIPER I", Look::Accent, 22},
      {"bzi_sou02.png", "PISTOL II", Look::Accent, 22}, {"bzi_bu02.png", "RIFLE II", Look::Accent, 22},
      {"bzi_sandan02.png", "SHOTGUN II", Look::Accent, 22}, {"bzi_juji02.png", "SNIPER II", Look::Accent, 22},
      {"bzi_sou03.png", "PISTOL III", Look::Accent, 22}, {"bzi_bu03.png", "RIFLE III", Look::Accent, 22},
      {"bzi_sandan03.png", "SHOTGUN III", Look::Accent, 22}, {"bzi_juji03.png", "SNIPER III", Look::Accent, 22},
      {"bzi_sou04.png", "PISTOL IV", Look::Accent, 22}, {"bzi_bu04.png", "RIFLE IV", Look::Accent, 22},
      {"bzi_sandan04.png", "SHOTGUN IV", Look::Accent, 22}, {"bzi_juji04.png", "SNIPER IV", Look::Accent, 22},
      {"bzi_jtl.png", "GATLING", Look::Accent, 22}, {"bzi_hjt.png", "ROCKET", Look::Accent, 22},
      {"wqwenzi_M1911_2.png", "M1911", Look::Title, 30}, {"wqwenzi_M1A1_02.png", "M1A1", Look::Title, 30},
      {"wqwenzi_M870_02.png", "M870", Look::Title, 30}, {"wqwenzi_SVD_02.png", "SVD", Look::Title, 30},
      {"wqwenzi_snack_02.png", "SNAKE", Look::Title, 30}, {"wqwenzi_SG550_02.png", "SG550", Look::Title, 30},
      {"wqwenzi_M1_02.png", "M1", Look::Title, 30}, {"wqwenzi_M82A1_02.png", "M82A1", Look::Title, 30},
      {"wqwenzi_M400_02.png", "M400", Look::Title, 30}, {"wqwenzi_aiguo_02.png", "PATRIOT", Look::Title, 30},
      {"wqwenzi_L6_02.png", "L6", Look::Title, 30}, {"wqwenzi_DH3_02.png", "DH3", Look::Title, 30},
      {"wqwenzi_DVE_02.png", "DVE", Look::Title, 30}, {"wqwenzi_lw_02.png", "WOLF KING", Look::Title, 30},
      {"wqwenzi_T2_02.png", "T2", Look::Title, 30}, {"wqwenzi_zts_02.png", "TITAN", Look::Title, 30},
      {"wqwenzi_GTL_02.png", "GATLING", Look::Title, 30}, {"wqwenzi_HJT_02.png", "BAZOOKA", Look::Title, 30},
      {"zi_sou01.png", "M1911 PISTOL", Look::Cool, 24}, {"zi_bu01.png", "M1A1 RIFLE", Look::Cool, 24},
      {"zi_sandan01.png", "M870 SHOTGUN", Look::Cool, 24}, {"zi_juji01.png", "SVD SNIPER", Look::Cool, 24},
      {"zi_sou02.png", "SNAKE PISTOL", Look::Cool, 24}, {"zi_bu02.png", "SG550 RIFLE", Look::Cool, 24},
      {"zi_sandan02.png", "M1 SHOTGUN", Look::Cool, 24}, {"zi_juji02.png", "M82A1 SNIPER", Look::Cool, 24},
      {"zi_sou03.png", "M400 PISTOL", Look::Cool, 24}, {"zi_bu03.png", "PATRIOT RIFLE", Look::Cool, 24},
      {"zi_sandan03.png", "L6 SHOTGUN", Look::Cool, 24}, {"zi_juji03.png", "DH3 SNIPER", Look::Cool, 24},
      {"zi_sou04.png", "DVE PISTOL", Look::Cool, 24}, {"zi_bu04.png", "WOLF KING RIFLE", Look::Cool, 24},
      {"zi_sandan04.png", "T2 SHOTGUN", Look::Cool, 24}, {"zi_juji04.png", "TITAN SNIPER", Look::Cool, 24},
      {"zi_jtl.png", "GATLING GUN", Look::Cool, 24}, {"zi_hjt.png", "BAZOOKA", Look::Cool, 24},
      // Big-level scene captions.
      {"gqwenzi_01.png", "CAMPUS", Look::Title, 28}, {"gqwenzi_02.png", "SHOPPING STREET", Look::Title, 28},
      {"gqwenzi_03.png", "RESIDENTIAL BLOCK", Look::Title, 28}, {"gqwenzi_04.png", "POLICE DISTRICT", Look::Title, 28},
      {"gqwenzi_05.png", "FACTORY", Look::Title, 28}, {"gqwenzi_06.png", "RUINED LAB", Look::Title, 28},
      // Skill names (skill + 1).
      {"jnzi_01.png", "CARPET BOMB", Look::Title, 28}, {"jnzi_02.png", "DEEP FREEZE", Look::Title, 28},
      {"jnzi_03.png", "QUICK RECHARGE", Look::Title, 28}, {"jnzi_04.png", "TOUGHNESS", Look::Title, 28},
      {"jnzi_05.png", "EVASION", Look::Title, 28}, {"jnzi_06.png", "CRITICAL EYE", Look::Title, 28},
      {"jnzi_07.png", "HOLLOW POINTS", Look::Title, 28}, {"jnzi_08.png", "TRIGGER HAPPY", Look::Title, 28},
      {"jnzi_09.png", "STUN ROUNDS", Look::Title, 28},
      // Titles and captions.
      {"zi_yxzt.png", "GAME PAUSED", Look::Title, 40}, {"zi_shengli.png", "VICTORY!", Look::Title, 46},
      {"zi_shezhi.png", "SETTINGS", Look::Title, 40}, {"zi_nandu04.png", "SELECT DIFFICULTY", Look::Title, 34},
      {"zi_cjxz.png", "CHOOSE A SCENE", Look::Title, 34}, {"zi_gqxz.png", "CHOOSE A LEVEL", Look::Title, 34},
      {"zi_hdjli.png", "REWARDS", Look::Accent, 26}, {"icon_slpj.png", "RATING", Look::Accent, 26},
      {"zi_yjswq.png", "NEW GUN:", Look::Label, 22}, {"zi_djjx.png", "Tap to continue", Look::Accent, 18},
      {"zi_wuzi.png", "SUPPLIES INCOMING!", Look::Title, 34}, {"zi_xiezai.png", "UNLOAD", Look::Label, 18},
      {"zi_wancheng.png", "Finish", Look::Label, 22}, {"zi_wancheng02.png", "EASY", Look::Accent, 22},
      {"zi_wancheng03.png", "NORMAL", Look::Accent, 22}, {"zi_wancheng04.png", "first!", Look::Label, 22},
      // Tutorial hints.
      {"zi_tisdafsdfahi03.png", "Walk here!", Look::Accent, 26}, {"jiantou_yaogan_zi.png", "Drag to move", Look::Accent, 24},
      {"zi_tishi0fdsa2.png", "Drag to shoot", Look::Accent, 24}, {"zi_tishi0sdfa4.png", "Tap to reload", Look::Accent, 24},
      {"zi_tishi0sdfa1.png", "Tap for a bomb!", Look::Accent, 24},
      // The same hints on a desktop, naming the key or mouse action too.
      {"hint_move_keys.png", "Drag, or W A S D to move", Look::Accent, 22},
      {"hint_shoot_keys.png", "Drag, or hold the mouse to shoot", Look::Accent, 22},
      {"hint_reload_keys.png", "Tap, or press R to reload", Look::Accent, 22},
      {"hint_bomb_keys.png", "Tap, or press Q for a bomb!", Look::Accent, 22},
      // The anger dialog's first use.
      {"hint_anger_choose.png", "Tap a boon", Look::Accent, 22},
      {"hint_anger_confirm.png", "Now tap CONFIRM", Look::Accent, 22},
  };
  for (const TextFrame& f : frames) {
    // The painter gets its own copies of text and style. `frames` is a local array, so a lambda
    // that held a reference to f would point at dead memory once this function returns, while the
    // copies stay valid however late the painter runs.
    std::string text = f.text;
    // The look is turned into a style here, at registration, so the painter only has to render.
    TextStyle style = styleFor(f.look, f.size);
    r.add(f.frame, [text, style] { return words(text, style); });
  }
  // Notices in the middle of the confirmation dialogs.
  r.add("tishi_tuichu.png", [] { return paragraph(split("Leave the battle?|Progress in this level will be lost."), labelStyle(24), 440); });
  r.add("zi_tishi.png", [] { return paragraph(split("No gun equipped!|Equip a gun in the store first."), labelStyle(24), 440); });
  // The gun-gift prompt.
  r.add("lw_zi_xinqiang.png", [] { return words("NEW GUN FOUND!", styleFor(Look::Title, 28)); });
  // Narrower and smaller than the dialog notices: 200 wide at size 20, two lines at a spacing of
  // 26 give a height of 64.
  r.add("lw_zi_tishi.png", [] { return paragraph(split("Tap a gun slot below|to swap it in"), labelStyle(20), 200); });
  r.add("zi_tlbz.png", [] { return paragraph(split("Not enough energy!|Wait for it to refill."), labelStyle(24), 440); });
  // Skill descriptions (skill + 1).
  const char* descriptions[] = {
      "Bombs rain over the whole screen.|More damage and rings each grade.",
      "Freezes every enemy in place.|Lasts longer each grade.",
      "Both skill buttons recharge faster.",
      "Raises your maximum health.",
      "A chance to dodge any hit.",
      "A chance to land a critical hit.",
      "Extra damage on every bullet.",
      "Shoot faster with every gun.",
      "Hits may stun enemies briefly.",
  };
  // The 9 must equal the number of descriptions. A higher bound reads past the array, and a lower
  // one leaves the last skills without a picture. The order must also follow the jnzi names in the
  // table above: jnzi_02 is DEEP FREEZE and jnsm_02 is its text.
  for (int i = 0; i < 9; ++i) {
    char n[32];
    // Index 0 becomes jnsm_01.png and index 8 becomes jnsm_09.png. That is 11 characters and the
    // terminator, well inside the 32 bytes.
    std::snprintf(n, sizeof n, "jnsm_%02d.png", i + 1);
    std::string d = descriptions[i];
    // Captured by value because d ends with each pass of the loop. A description without a bar
    // becomes a single line, 34 high at size 18, while one with a bar is 57 high, so these
    // pictures differ in height.
    r.add(n, [d] { return paragraph(split(d), labelStyle(18), 300); });
  }
  // Heart only means "not Star" to toast, so this one shows a coin. Passing Star here would put a
  // diamond beside the message about coins.
  r.add("pic_jbbz.png", [] { return toast("NOT ENOUGH COINS!", Icon::Heart); });
  r.add("pic_zsbz.png", [] { return toast("NOT ENOUGH DIAMONDS!", Icon::Star); });
  // levelUpTitle takes no arguments, so it can be passed as it is, without a lambda.
  r.add("lv_up.png", levelUpTitle);
}

}  // namespace genui
