// The character-map strips of digits (12 glyphs "0123456789:;" from '0').
#pragma once
#include <string>

namespace genui {

bool writeDigitStrips(const std::string& outDir);

}  // namespace genui
