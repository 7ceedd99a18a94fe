// The sound effects: gunshots per gun family, reload, explosions, ice, hurt, deaths, stingers,
// coins, diamonds, clicks and zombie cries.
#pragma once
#include <string>
#include <vector>

#include "Dsp.h"

namespace gensound {

// Every effect name ("shouqiang", "jiao1", ...) in a fixed order.
const std::vector<std::string>& effectNames();
// Renders one effect; empty for an unknown name.
Buffer renderEffect(const std::string& name, int rate);

}  // namespace gensound
