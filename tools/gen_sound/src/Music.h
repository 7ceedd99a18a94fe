// The three looping music tracks: drums, bass, pads and an arpeggio, rendered to wrap seamlessly.
#pragma once
#include <string>

#include "Dsp.h"

namespace gensound {

// "menu", "background1" or "background2"; empty buffer for another name.
Buffer renderMusic(const std::string& name, int rate);

}  // namespace gensound
