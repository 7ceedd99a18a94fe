// Colours of the game's shared look: one palette every generator draws with.
#pragma once
#include <cstdint>

namespace artkit {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0..1.
Rgba hex(uint32_t rgb, double alpha = 1.0);
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighten(const Rgba& c, double amount);  // towards white, 0..1
Rgba darken(const Rgba& c, double amount);   // towards black, 0..1
Rgba withAlpha(const Rgba& c, double alpha);

namespace palette {
// Line style: every shape gets a 2-pixel outline in this colour.
extern const Rgba outline;
extern const double outlineWidth;
// Dark slate panels.
extern const Rgba slateDark, slate, slateLight, slateEdge;
// Warm orange accents.
extern const Rgba orangeDark, orange, orangeLight;
// Gold coins, cyan diamonds.
extern const Rgba goldDark, gold, goldLight;
extern const Rgba cyanDark, cyan, cyanLight;
// Signals and button families.
extern const Rgba redDark, red, redLight;
extern const Rgba greenDark, green, greenLight;
extern const Rgba blueDark, blue, blueLight;
extern const Rgba purple, grey, greyDark, white, cream, black;
// Materials.
extern const Rgba steelDark, steel, steelLight, gunmetal, woodDark, wood;
extern const Rgba skin, zombieGreen, zombieDark, blood, bloodDark;
extern const Rgba fire, fireYellow, ice, iceDark;
}  // namespace palette

}  // namespace artkit
