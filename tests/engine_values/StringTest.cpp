/*
 * Checks how String converts its text to numbers and booleans, formats, holds raw bytes and
 * compares. The conversions run from a table, one test per row, each row pairing a text with the
 * results expected from it. The other tests create pooled strings, and as there is no fixture they
 * drain the pool themselves at the end.
 */
#include "engine/String.h"

#include "engine/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using engine::String;

namespace {

struct Conversion {
    const char* text;
    // Leading spaces and a sign are accepted and reading stops at the first character that does
    // not fit, so "  42abc" gives 42. Values out of range are clamped to the limits of int.
    int asInt;
    double asDouble;
    // Decided by the text and not by the number: in the table only "", "0" and "false" are false,
    // so "0.0" and "abc" are true.
    bool asBool;
};

// Test names show the text, not the struct's bytes.
void PrintTo(const Conversion& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class StringConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(StringConversion, FollowsAtoiAndAtofSemantics)
{
    const Conversion& c = GetParam();
    String value(c.text);
    EXPECT_EQ(value.intValue(), c.asInt) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(value.doubleValue(), c.asDouble) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(value.floatValue(), static_cast<float>(c.asDouble)) << '"' << c.text << '"';
    EXPECT_EQ(value.boolValue(), c.asBool) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Table, StringConversion, ::testing::Values(
    Conversion{"", 0, 0.0, false},
    Conversion{"0", 0, 0.0, false},
    Conversion{"false", 0, 0.0, false},
    Conversion{"true", 0, 0.0, true},
    Conversion{"1", 1, 1.0, true},
    Conversion{"12.7", 12, 12.7, true},
    Conversion{"-12.7", -12, -12.7, true},
    Conversion{"  42abc", 42, 42.0, true},
    Conversion{"+7", 7, 7.0, true},
    Conversion{"abc", 0, 0.0, true},
    Conversion{"3.5e2", 3, 350.0, true},
    Conversion{".5", 0, 0.5, true},
    Conversion{"0.0", 0, 0.0, true},
    Conversion{"99999999999", 2147483647, 99999999999.0, true},
    Conversion{"-99999999999", -2147483647 - 1, -99999999999.0, true}));

TEST(String, FormatsLikePrintfAtAnyLength)
{
    EXPECT_EQ(String::createWithFormat("grade_%d", 3)->getString(), "grade_3");
    EXPECT_EQ(String::createWithFormat("zidan_%02d.png", 7)->getString(), "zidan_07.png");
    EXPECT_EQ(String::createWithFormat("lev_%d_%d_%d", 1, 2, 3)->getString(), "lev_1_2_3");
    std::string longText(1000, 'x');
    String* formatted = String::createWithFormat("<%s>", longText.c_str());
    // 1000 letters plus the two angle brackets.
    EXPECT_EQ(formatted->length(), 1002u);
    EXPECT_EQ(formatted->getString(), "<" + longText + ">");
    engine::AutoreleasePool::shared().drain();
}

TEST(String, KeepsRawBytesAndComparesByContent)
{
    const unsigned char bytes[] = {'a', 0, 'b'};
    // The length is passed in, so the zero in the middle does not cut the string to "a".
    String* raw = String::createWithData(bytes, 3);
    EXPECT_EQ(raw->length(), 3u);
    EXPECT_EQ(raw->getString(), std::string("a\0b", 3));

    String a("wave1"), b("wave1"), c("wave2");
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    EXPECT_FALSE(a.isEqual(nullptr));
    EXPECT_EQ(a.compare("wave1"), 0);
    EXPECT_LT(a.compare("wave2"), 0);
    EXPECT_GT(c.compare("wave1"), 0);
    // Null sorts before any text here, so the result is positive.
    EXPECT_GT(a.compare(nullptr), 0);
    engine::AutoreleasePool::shared().drain();
}

} // namespace
