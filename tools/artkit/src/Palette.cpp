/*
 * Defines colour values as doubles from 0 to 1 and the named palette built from them. hex unpacks
 * a packed integer, while lighten and darken are both blends done by mix.
 */
#include "artkit/Palette.h"

#include <algorithm>

namespace artkit {

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; higher bits are ignored.
// For example 0xf08a24 splits into 240, 138 and 36, or about 0.94, 0.54 and 0.14.
Rgba hex(uint32_t rgb, double alpha) {
  return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Clamping t keeps the result between the two colours. Alpha is blended too.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The white target borrows the alpha of c, so blending leaves transparency unchanged; darken does
// the same with black.
Rgba lighten(const Rgba& c, double amount) {
  Rgba w{1, 1, 1, c.a};
  return mix(c, w, amount);
}

Rgba darken(const Rgba& c, double amount) {
  Rgba k{0, 0, 0, c.a};
  return mix(c, k, amount);
}

Rgba withAlpha(const Rgba& c, double alpha) { return Rgba{c.r, c.g, c.b, alpha}; }

namespace palette {
// These constants are initialised through hex, so static initialisers in other source files cannot
// rely on them being ready.
const Rgba outline = hex(0x1b1512);
const double outlineWidth = 2.0;
const Rgba slateDark = hex(0x1b222c), slate = hex(0x2c3744), slateLight = hex(0x435366), slateEdge = hex(0x6a7f96);
const Rgba orangeDark = hex(0xa84d0c), orange = hex(0xf08a24), orangeLight = hex(0xffc062);
const Rgba goldDark = hex(0xb9770a), gold = hex(0xffcf33), goldLight = hex(0xfff3a6);
const Rgba cyanDark = hex(0x0f78b0), cyan = hex(0x36d6ff), cyanLight = hex(0xd0f8ff);
const Rgba redDark = hex(0x8a1a10), red = hex(0xdf3b26), redLight = hex(0xff8a6a);
const Rgba greenDark = hex(0x2b6d1a), green = hex(0x62bf3a), greenLight = hex(0xb8f08c);
const Rgba blueDark = hex(0x1d4a8f), blue = hex(0x3a7fd8), blueLight = hex(0x9cc8ff);
const Rgba purple = hex(0x8a4fd0), grey = hex(0x8c939c), greyDark = hex(0x4d535b), white = hex(0xffffff),
           cream = hex(0xfff3dc), black = hex(0x000000);
const Rgba steelDark = hex(0x3e4650), steel = hex(0x8e9aa6), steelLight = hex(0xd2dae2), gunmetal = hex(0x2e333a),
           woodDark = hex(0x5a3518), wood = hex(0x93602f);
const Rgba skin = hex(0xf0c29a), zombieGreen = hex(0x8db35a), zombieDark = hex(0x4f6d2c), blood = hex(0xc4161f),
           bloodDark = hex(0x6e0a0f);
const Rgba fire = hex(0xff6a10), fireYellow = hex(0xffe45c), ice = hex(0xa8ecff), iceDark = hex(0x3a9ed8);
}  // namespace palette

}  // namespace artkit
