/*
 * Checks the tests made on raw XML bytes around parsing: whether they are valid UTF-8, and whether
 * their elements nest no deeper than a given limit. The last test goes through plist::parse to
 * show that invalid bytes make it return null and log the source name.
 */
#include "engine/XmlPrecheck.h"

#include "engine/Log.h"
#include "engine/Plist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlPrecheck, TellsWellFormedUtf8FromBrokenBytes)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii <key>&amp;</key>", true},
        {"\xEF\xBB\xBF<plist/>", true},                      // byte-order mark
        {"\xC3\xBC \xE4\xB8\xAD \xF0\x9F\x98\x80", true},    // 2, 3 and 4 byte forms
        {"\xF4\x8F\xBF\xBF", true},                          // U+10FFFF
        {"\x80", false},                                     // stray continuation
        {"\xE6\x97&amp;", false},                            // sequence cut by markup
        {"\xE6\x97", false},                                 // truncated at the end
        {"\xC0\x80", false},                                 // overlong NUL
        {"\xE0\x80\xAF", false},                             // overlong slash
        {"\xED\xA0\x80", false},                             // surrogate half
        {"\xF4\x90\x80\x80", false},                         // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"caf\xE9", false},                                  // Latin-1
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::isValidUtf8(c.bytes.data(), c.bytes.size()), c.valid) << c.bytes;
}

TEST(XmlPrecheck, BoundsNestingWithoutCountingCommentsOrSelfClosedTags)
{
    const std::string flat = "<?xml version=\"1.0\"?><!DOCTYPE plist><a><b/><b/><!-- <c><c><c> --><![CDATA[<d><d>]]></a>";
    // Depth is 1 because only the outer element stays open. The self-closed tags add nothing, and
    // the tags inside the comment and the CDATA section are not elements.
    EXPECT_TRUE(engine::xmlNestingWithin(flat.data(), flat.size(), 1));
    const std::string deep = "<a><b><c></c></b></a>";
    EXPECT_TRUE(engine::xmlNestingWithin(deep.data(), deep.size(), 3));
    // The limit is inclusive: three nested elements pass with 3 and fail with 2.
    EXPECT_FALSE(engine::xmlNestingWithin(deep.data(), deep.size(), 2));
    // A quoted "/>" or ">" inside an attribute does not close the tag.
    std::string quoted;
    // Each round leaves one element open, so the depth is 10. Were the quoted "/>" taken as the
    // end of a tag, the depth would be too low and the limit of 9 would wrongly hold.
    for (int i = 0; i < 10; ++i) quoted += "<a b=\"/>\" c='>'>";
    EXPECT_FALSE(engine::xmlNestingWithin(quoted.data(), quoted.size(), 9));
    EXPECT_TRUE(engine::xmlNestingWithin(quoted.data(), quoted.size(), 10));
}

TEST(XmlPrecheck, PlistsThatAreNotUtf8AreRefused)
{
    engine::setLogToConsole(false);
    engine::LogCapture capture;
    // The byte E9 opens a three-byte sequence in UTF-8, but the "<" after it is no continuation
    // byte.
    const std::string latin1 = "<plist><string>caf\xE9</string></plist>";
    EXPECT_EQ(engine::plist::parse(latin1.data(), latin1.size(), "latin1.plist"), nullptr);
    EXPECT_TRUE(capture.contains("\"latin1.plist\" is not valid UTF-8"));
    engine::setLogToConsole(true);
}

} // namespace
