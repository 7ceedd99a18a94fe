// Greedy line breaking over break opportunities (spaces, CJK characters, newlines).
#include "engine/TextLayout.h"

namespace engine {

// Reads the length off the high bits of the lead byte: 0xE4 masks to 0xE0 and gives 3. A stray
// continuation byte such as 0x80 matches no pattern and counts as 1, so a scan that adds the
// result moves forward even through malformed text.
std::size_t utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

namespace {

// Code point of the sequence at text[i] (clipped sequences read as their lead byte).
unsigned decodeAt(const std::string& text, std::size_t i, std::size_t& len)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    len = utf8SequenceLength(lead);
    if (i + len > text.size()) len = 1;
    if (len == 1) return lead;
    // The shift leaves the payload bits of the lead byte: for len 3 the mask is 0xFF >> 4 = 0x0F,
    // so E4 B8 AD starts from 4 and, six bits per following byte, becomes 0x4E2D.
    unsigned cp = lead & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return cp;
}

// Scripts written without spaces: a line may break before or after any of these.
bool breaksAnywhere(unsigned cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

class LineBreaker {
public:
    LineBreaker(const std::string& text, int maxWidth, const TextMeasure& measure, std::vector<TextLine>& lines)
        : text_(text), maxWidth_(maxWidth), measure_(measure), lines_(lines)
    {
    }

    // One paragraph: bytes [begin, end) without '\n'.
    void paragraph(std::size_t begin, std::size_t end)
    {
        // A maxWidth of 0 or less turns wrapping off. An empty paragraph still emits a line of
        // length 0, so blank lines keep their place.
        if (maxWidth_ <= 0 || begin == end) {
            emit(begin, end);
            return;
        }
        std::size_t lineStart = begin;
        std::size_t lastBreak = begin;  // end of the line if we break at the last opportunity
        std::size_t i = begin;
        while (i < end) {
            std::size_t len = 0;
            const unsigned cp = decodeAt(text_, i, len);
            const std::size_t next = i + len > end ? end : i + len;
            const bool space = cp == ' ' || cp == '\t';
            if (breaksAnywhere(cp) && i > lineStart) lastBreak = i;
            // Spaces never force a break: width() ignores them at the end of a line, so they may
            // hang past the edge.
            if (!space && width(lineStart, next) > maxWidth_) {
                // At one unit per character and maxWidth 5, "ab cdef" overflows at 'e' (i = 5)
                // with lastBreak = 3: the line "ab" is emitted and the next one starts at 'c'.
                if (lastBreak > lineStart) {
                    emit(lineStart, lastBreak);
                    lineStart = skipSpaces(lastBreak, end);
                } else if (i > lineStart) {
                    emit(lineStart, i);  // one word wider than the line: split it here
                    lineStart = i;
                } else {
                    emit(lineStart, next);  // one character wider than the line
                    lineStart = next;
                }
                lastBreak = lineStart;
                // The scan goes back to the new line's start, as the characters after the break
                // must be measured again on this line. Each branch above moved lineStart forward,
                // so the loop ends.
                i = lineStart;
                continue;
            }
            if (space || breaksAnywhere(cp)) lastBreak = next;
            i = next;
        }
        if (lineStart < end) emit(lineStart, end);
    }

private:
    const std::string& text_;
    int maxWidth_;
    const TextMeasure& measure_;
    std::vector<TextLine>& lines_;

    std::size_t trimmedEnd(std::size_t begin, std::size_t end) const
    {
        while (end > begin && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
        return end;
    }

    std::size_t skipSpaces(std::size_t i, std::size_t end) const
    {
        while (i < end && (text_[i] == ' ' || text_[i] == '\t')) ++i;
        return i;
    }

    int width(std::size_t begin, std::size_t end) const
    {
        const std::size_t e = trimmedEnd(begin, end);
        return e > begin ? measure_(text_.data() + begin, e - begin) : 0;
    }

    void emit(std::size_t begin, std::size_t end)
    {
        TextLine line;
        line.begin = begin;
        line.length = trimmedEnd(begin, end) - begin;
        line.width = line.length ? measure_(text_.data() + begin, line.length) : 0;
        lines_.push_back(line);
    }
};

} // namespace

void wrapText(const std::string& text, int maxWidth, const TextMeasure& measure, std::vector<TextLine>& lines)
{
    lines.clear();
    LineBreaker breaker(text, maxWidth, measure, lines);
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        const std::size_t end = nl == std::string::npos ? text.size() : nl;
        breaker.paragraph(start, end);
        // The test comes after paragraph(), so "a\n" gives two lines and an empty text gives one
        // of length 0.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
}

} // namespace engine
