// Small building blocks the frame painters share.
#pragma once
#include <string>

#include "artkit/Artkit.h"

namespace genui {

void paste(cairo_t* cr, const artkit::Canvas& c, double x, double y, double alpha = 1.0);
void pasteCentered(cairo_t* cr, const artkit::Canvas& c, double cx, double cy, double alpha = 1.0);

// A round, bevelled badge with an icon (skill buttons, auto-skill icons).
artkit::Canvas iconBadge(int size, artkit::Icon icon, const artkit::Rgba& base, double iconScale = 0.55);
// A rounded-square tile with an icon.
artkit::Canvas iconTile(int size, artkit::Icon icon, const artkit::Rgba& base);
// A labelled button; an icon (drawn left of the label) is optional.
artkit::Canvas labelButton(int w, int h, const artkit::Rgba& base, const std::string& label);
artkit::Canvas iconButton(int w, int h, const artkit::Rgba& base, const std::string& label, artkit::Icon icon);
// A text picture in a style.
artkit::Canvas words(const std::string& text, const artkit::TextStyle& style);
// A copy of the picture in grey, darker (disabled and empty states).
artkit::Canvas greyed(const artkit::Canvas& c, double brightness = 0.6);
// A gun drawn into a w x h box, centred and fitted, with a soft shadow.
artkit::Canvas gunPicture(int w, int h, artkit::GunFamily family, int tier, double fill = 0.9);
// The hero's portrait, 220 x 270 (story dialog, player panel).
artkit::Canvas paintHeroPortrait();
// GunType 0..17 -> family and tier.
artkit::GunFamily gunFamily(int gunType);
int gunTier(int gunType);

}  // namespace genui
