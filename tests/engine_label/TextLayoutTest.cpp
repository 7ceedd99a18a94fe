// Line breaking of the system-font label, with a fixed-width measure (10 px per byte).
#include "engine/TextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<std::string> wrapped(const std::string& text, int maxWidth)
{
    std::vector<TextLine> lines;
    wrapText(text, maxWidth, [](const char*, std::size_t n) { return static_cast<int>(n) * 10; }, lines);
    std::vector<std::string> out;
    for (const TextLine& l : lines) {
        EXPECT_EQ(l.width, static_cast<int>(l.length) * 10);
        out.push_back(text.substr(l.begin, l.length));
    }
    return out;
}

} // namespace

TEST(TextLayout, BreaksLinesToFitTheWidth)
{
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},  // exactly full
        {"one two three", 69, {"one", "two", "three"}},
        {"one   two", 40, {"one", "two"}},            // spaces at the break vanish
        {"a\nb c", 0, {"a", "b c"}},
        {"a\n\nb", 100, {"a", "", "b"}},              // empty paragraph keeps its line
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},   // a word wider than the line is split
        {"go abcdefgh", 40, {"go", "abcd", "efgh"}},
        {"", 40, {""}},
        // CJK text breaks between characters (each is 3 bytes here, so 30 px).
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 60,
         {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xB8\x96\xE7\x95\x8C"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapped(c.text, c.maxWidth), c.lines) << '"' << c.text << "\" in " << c.maxWidth;
    }
}

TEST(TextLayout, NeverSplitsInsideAUtf8Sequence)
{
    // "é" is two bytes (20 px); a 10 px line still keeps it whole.
    const std::vector<std::string> lines = wrapped("\xC3\xA9\xC3\xA9", 10);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "\xC3\xA9");
    EXPECT_EQ(lines[1], "\xC3\xA9");
}
