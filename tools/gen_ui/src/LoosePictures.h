// Pictures opened by path (cover, logo, loading screens, HP bars, about text, digit strips).
#pragma once
#include <cstdint>
#include <string>

#include "artkit/Canvas.h"

namespace genui {

// Writes the pictures of one job ("cover", "loading", "misc", "strips", "particles") under outDir.
bool writeLoosePictures(const std::string& job, const std::string& outDir);

// Painters shared with the atlases.
// The city at dusk (sky, skyline, smoke, street), with the hero and the horde when asked.
void drawCityScene(artkit::Canvas& c, uint32_t seed, bool heroAndHorde);
artkit::Canvas paintCover();            // fengmianbeij.png, 800 x 480
artkit::Canvas paintLogo(double scale); // extension/logo1.png at scale 1 = 2126 x 857
artkit::Canvas paintLoadingBackground();
artkit::Canvas paintLoadingEmblem();
artkit::Canvas paintLoadingRing();
artkit::Canvas paintDifficultyBackground();  // bg.png
artkit::Canvas paintAboutText();             // extension/zi_guanyudx.png

// Writes an opaque picture as a baseline JPEG (libjpeg, fixed settings: same pixels, same bytes).
bool writeJpeg(const artkit::Canvas& picture, const std::string& path, int quality);

}  // namespace genui
