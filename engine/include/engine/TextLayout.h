// TextLayout: breaks UTF-8 text into lines that fit a width, for the system-font label.
// Lines break at '\n', after spaces, and between CJK characters; a word wider than the
// whole line is split between characters.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct TextLine {
    std::size_t begin = 0;   // byte offset into the text
    std::size_t length = 0;  // bytes, trailing spaces excluded
    int width = 0;           // as measured
};

// Width in pixels of `length` bytes starting at `text`.
using TextMeasure = std::function<int(const char* text, std::size_t length)>;

// Fills `lines` (cleared first). maxWidth <= 0 means no wrapping: only '\n' breaks.
void wrapText(const std::string& text, int maxWidth, const TextMeasure& measure, std::vector<TextLine>& lines);

// Bytes of the UTF-8 sequence that starts with `lead` (1 for stray or invalid bytes).
std::size_t utf8SequenceLength(unsigned char lead);

} // namespace engine
