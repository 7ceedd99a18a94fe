// Encodes mono float samples to an MP3 file with libmp3lame (CBR, no ID3 tag: same samples, same bytes).
#pragma once
#include <string>

#include "Dsp.h"

namespace gensound {

bool writeMp3(const std::string& path, const Buffer& samples, int rate, int kbps);

}  // namespace gensound
