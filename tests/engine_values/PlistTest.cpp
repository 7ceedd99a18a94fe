/*
 * Checks that property lists are read into Dictionary, Array and String trees and written back
 * without loss. Each test runs between a SetUp that points the shared FileUtils at the fixture
 * folder and a TearDown that resets it, drains the autorelease pool and turns console logging back
 * on. The reading tests walk a parsed tree with small cast helpers or expect null plus a log line.
 * The writing tests turn a tree into XML, parse that text again and compare both trees with
 * sameValue.
 */
#include "engine/Plist.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::String;
namespace plist = engine::plist;

namespace {

// Ends in a slash because file names are appended to it directly.
const std::string fixtures = std::string(TEST_FIXTURES_DIR) + "/engine_values/";

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        // FileUtils is one shared instance, so search paths left by an earlier test must go before
        // the fixture folder is added.
        files()->reset();
        files()->addSearchPath(fixtures);
    }
    void TearDown() override
    {
        files()->reset();
        // Trees made during a test are never released by hand; they are left to this drain, so no
        // pointer from a test may be kept beyond it.
        engine::AutoreleasePool::shared().drain();
        engine::setLogToConsole(true);
    }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
};

// Gives null both when the lookup finds nothing and when the value is of another type, because
// dynamic_cast passes null through. The parent itself is dereferenced unchecked, so in a nested
// call the inner dictionary must exist.
Dictionary* dictAt(const Dictionary* parent, const char* key)
{
    return dynamic_cast<Dictionary*>(parent->objectForKey(key));
}

Array* arrayAt(const Dictionary* parent, const char* key)
{
    return dynamic_cast<Array*>(parent->objectForKey(key));
}

// The placeholder turns a value of the wrong type into a readable mismatch instead of a null
// dereference.
std::string textAt(const Array* array, unsigned int index)
{
    const String* value = dynamic_cast<const String*>(array->objectAtIndex(index));
    return value ? value->getString() : std::string("<not a string>");
}

// Deep equality of plist values, including the kind tag of every scalar.
bool sameValue(const Ref* a, const Ref* b)
{
    // Text alone is not enough: an integer 1 and a true flag can both read as "1", and only the
    // kind tells them apart.
    if (auto sa = dynamic_cast<const String*>(a)) {
        auto sb = dynamic_cast<const String*>(b);
        return sb && sa->getString() == sb->getString() && sa->getKind() == sb->getKind();
    }
    if (auto da = dynamic_cast<const Dictionary*>(a)) {
        auto db = dynamic_cast<const Dictionary*>(b);
        // With equal counts, finding every key of one side in the other proves that the key sets
        // match, so the second dictionary need not be walked.
        if (!db || da->count() != db->count()) return false;
        for (const auto& entry : *da)
            if (!sameValue(entry.second, db->objectForKey(entry.first.getStrKey()))) return false;
        return true;
    }
    if (auto aa = dynamic_cast<const Array*>(a)) {
        auto ab = dynamic_cast<const Array*>(b);
        if (!ab || aa->count() != ab->count()) return false;
        for (unsigned int i = 0; i < aa->count(); ++i)
            if (!sameValue(aa->objectAtIndex(i), ab->objectAtIndex(i))) return false;
        return true;
    }
    // A null on the left ends here, so two nulls count as different. A null on the right fails its
    // cast above. Either way a failed parse cannot pass as a match.
    return false;
}

TEST_F(PlistTest, ReadsATableWithEveryKindOfValue)
{
    Dictionary* root = Dictionary::createWithContentsOfFile("tables.plist");
    // ASSERT rather than EXPECT, since the lines below dereference the result and the test must
    // stop here on null.
    ASSERT_NE(root, nullptr);

    Dictionary* hurt = dictAt(dictAt(root, "shouqiang_1"), "hurt");
    ASSERT_NE(hurt, nullptr);
    EXPECT_EQ(hurt->valueForKey("gradeNum")->intValue(), 3);
    Dictionary* grade0 = dictAt(hurt, "grade_0");
    ASSERT_NE(grade0, nullptr);
    EXPECT_EQ(grade0->valueForKey("value")->intValue(), 12);          // fraction dropped
    EXPECT_FLOAT_EQ(grade0->valueForKey("value")->floatValue(), 12.7f);  // fraction kept
    EXPECT_EQ(dictAt(hurt, "grade_1")->valueForKey("value")->getString(), "15.25");
    EXPECT_EQ(dictAt(hurt, "grade_1")->valueForKey("xingxing")->intValue(), -2);
    EXPECT_EQ(hurt->valueForKey("grade_5")->intValue(), 0);  // a missing leaf reads as 0
    EXPECT_EQ(dictAt(root, "shouqiang_1")->valueForKey("money")->getKind(), String::Kind::Integer);

    Dictionary* skill = dictAt(root, "skill_0");
    Array* coins = arrayAt(skill, "coins");
    ASSERT_NE(coins, nullptr);
    // The count is settled before the fixed indexes 0 and 2 are used.
    ASSERT_EQ(coins->count(), 3u);
    EXPECT_EQ(textAt(coins, 0), "100");
    EXPECT_EQ(textAt(coins, 2), "3.5e2");  // the exact text, converted only when read
    // Integer reading stops at the point, so "3.5e2" gives 3 and not 350.
    EXPECT_EQ(static_cast<String*>(coins->objectAtIndex(2))->intValue(), 3);
    EXPECT_EQ(textAt(arrayAt(skill, "curvalue"), 1), "45_炸弹伤害 45");

    Dictionary* flags = dictAt(root, "flags");
    // Flags are held as the text "1" or "0", so they can be read both as strings and as booleans.
    EXPECT_EQ(flags->valueForKey("on")->getString(), "1");
    EXPECT_EQ(flags->valueForKey("off")->getString(), "0");
    EXPECT_TRUE(flags->valueForKey("on")->boolValue());
    EXPECT_FALSE(flags->valueForKey("off")->boolValue());

    Dictionary* texts = dictAt(root, "texts");
    EXPECT_EQ(texts->valueForKey("entities")->getString(), "Tom & Jerry <3 > \"x\" 'y' 中文");
    EXPECT_EQ(texts->valueForKey("spaces")->getString(), "  two  spaces\tand a tab  ");
    EXPECT_EQ(texts->valueForKey("cdata")->getString(), "a <b> & c");
    // Presence is checked separately through objectForKey, because valueForKey can be called on a
    // missing key too, as grade_5 shows above.
    ASSERT_NE(texts->objectForKey("empty"), nullptr);
    EXPECT_EQ(texts->valueForKey("empty")->getString(), "");
    ASSERT_NE(texts->objectForKey("selfclosed"), nullptr);
    EXPECT_EQ(texts->valueForKey("utf8 key ключ")->getString(), "Ünïcödé — 日本語");

    EXPECT_EQ(root->valueForKey("stamp")->getString(), "2015-04-16T08:30:00Z");
    EXPECT_EQ(root->valueForKey("stamp")->getKind(), String::Kind::Date);
    const std::string& blob = root->valueForKey("blob")->getString();
    ASSERT_EQ(blob.size(), 256u);
    // The blob holds each byte value once, at the index equal to it, so zero bytes and bytes above
    // 127 are covered. The cast matters where char is signed: byte 200 would otherwise compare as
    // -56.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(static_cast<unsigned char>(blob[i]), i);

    // An empty array must come back as an object with count 0, distinct from the null of a missing
    // key.
    ASSERT_NE(arrayAt(root, "nothing"), nullptr);
    EXPECT_EQ(arrayAt(root, "nothing")->count(), 0u);
    Array* nested = dynamic_cast<Array*>(arrayAt(root, "nested")->objectAtIndex(0));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(static_cast<Dictionary*>(nested->objectAtIndex(0))->valueForKey("deep")->getString(), "yes");
}

TEST_F(PlistTest, BadFilesGiveNullAndALineNamingTheFile)
{
    struct Case {
        const char* name;
        // A fragment expected somewhere in the captured log. For not_xml.plist it is the file name
        // again, so no particular reason is demanded there.
        const char* why;
    };
    for (const Case& c : {Case{"missing.plist", "missing"}, Case{"truncated.plist", "cannot parse"},
                          Case{"root_array.plist", "does not hold a dict"},
                          Case{"unknown_element.plist", "unknown element <float>"},
                          Case{"key_without_value.plist", "has no value"},
                          Case{"bad_base64.plist", "bad base64"}, Case{"not_xml.plist", "not_xml.plist"}}) {
        // Made anew for each case, so a line logged for one file cannot satisfy the check for the
        // next.
        engine::LogCapture capture;
        EXPECT_EQ(Dictionary::createWithContentsOfFile(c.name), nullptr) << c.name;
        // Tracked apart, so the name and the reason may stand on different log lines.
        bool named = false, explained = false;
        for (const std::string& line : capture.lines()) {
            named = named || line.find(c.name) != std::string::npos;
            explained = explained || line.find(c.why) != std::string::npos;
        }
        EXPECT_TRUE(named) << c.name;
        EXPECT_TRUE(explained) << c.name << " should say " << c.why;
    }
    EXPECT_EQ(Dictionary::createWithContentsOfFile(fixtures + "missing.plist"), nullptr);
    // The same file that was refused above as a dictionary is good when an array is asked for: the
    // root type is the caller's demand, not a syntax error.
    EXPECT_NE(plist::arrayFromFile("root_array.plist"), nullptr);
}

TEST_F(PlistTest, HostileTextIsRefusedWithoutCrashing)
{
    engine::LogCapture capture;
    std::string deep;
    // Makes 700,000 bytes of array tags that are never closed. A reader that recursed once per
    // level without a limit could exhaust the stack here.
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    EXPECT_EQ(plist::parse(deep.data(), deep.size(), "deep"), nullptr);
    EXPECT_TRUE(capture.contains("deep"));
    EXPECT_EQ(plist::parse("", 0, "empty"), nullptr);
    // The length claims five bytes, so the pointer has to be checked before anything is read.
    EXPECT_EQ(plist::parse(nullptr, 5, "null"), nullptr);
    const char notPlist[] = "<plist><dict><key>a</key><dict><key>b</key></dict></dict></plist>";
    // sizeof counts the terminating zero of the literal, hence the minus 1; the parser should see
    // only the XML text.
    EXPECT_EQ(plist::parse(notPlist, sizeof notPlist - 1, "nested key"), nullptr);
    const char nestedElement[] = "<plist><string>a<b/></string></plist>";
    EXPECT_EQ(plist::parse(nestedElement, sizeof nestedElement - 1, "element in string"), nullptr);
    // Character references to no character (a surrogate half, NUL, past U+10FFFF).
    for (const char* reference : {"&#xD800;", "&#0;", "&#x110000;"}) {
        std::string text = std::string("<plist><dict><key>k</key><string>a") + reference + "b</string></dict></plist>";
        EXPECT_EQ(plist::parse(text.data(), text.size(), "reference"), nullptr) << reference;
    }
    // Keys must refuse bad character references just as string values do.
    const char surrogateKey[] = "<plist><dict><key>&#xDFFF;</key><string>v</string></dict></plist>";
    EXPECT_EQ(plist::parse(surrogateKey, sizeof surrogateKey - 1, "key"), nullptr);
    const char bareString[] = "<plist><string>alone</string></plist>";
    // parse accepts a lone scalar as the root, while loading a Dictionary from a file needs a dict
    // there.
    String* alone = dynamic_cast<String*>(plist::parse(bareString, sizeof bareString - 1, "bare"));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getString(), "alone");
}

TEST_F(PlistTest, WriterRoundTripsEveryValueInItsOwnForm)
{
    Dictionary* original = Dictionary::createWithContentsOfFile("tables.plist");
    ASSERT_NE(original, nullptr);
    std::string xml = plist::toXml(original);
    ASSERT_FALSE(xml.empty());
    EXPECT_NE(xml.find("<integer>1500</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<real>15.25</real>"), std::string::npos);
    EXPECT_NE(xml.find("<true/>"), std::string::npos);
    EXPECT_NE(xml.find("<false/>"), std::string::npos);
    EXPECT_NE(xml.find("<date>2015-04-16T08:30:00Z</date>"), std::string::npos);
    EXPECT_NE(xml.find("<string>Tom &amp; Jerry &lt;3 &gt; \"x\" 'y' 中文</string>"), std::string::npos);

    Ref* again = plist::parse(xml.data(), xml.size(), "written");
    // Needs no null check first, since sameValue returns false when the second tree is null.
    EXPECT_TRUE(sameValue(original, again));
    EXPECT_EQ(plist::toXml(again), xml);  // stable: writing twice gives the same bytes

    TempDir dir;
    ASSERT_TRUE(plist::writeFile(original, dir.path() + "out.plist"));
    EXPECT_TRUE(sameValue(original, Dictionary::createWithContentsOfFile(dir.path() + "out.plist")));
    engine::LogCapture capture;
    // The writer does not create missing folders; it reports failure through its return value.
    EXPECT_FALSE(plist::writeFile(original, dir.path() + "no/such/folder/out.plist"));
    EXPECT_FALSE(plist::writeFile(nullptr, dir.path() + "null.plist"));
}

TEST_F(PlistTest, TaggedScalarsBuildFilesForTools)
{
    Dictionary* frame = Dictionary::create();
    frame->setObject(String::create("{{0,0},{32,32}}"), "frame");
    frame->setObject(plist::boolean(false), "rotated");
    frame->setObject(plist::integer(-7), "format");
    frame->setObject(plist::real(0.1), "delay");
    // One third has no finite decimal form, and it is compared exactly further down, so the writer
    // must print enough digits to restore the same double. Yet 0.1 must still come out as plain
    // "0.1".
    frame->setObject(plist::real(1.0 / 3.0), "third");
    const unsigned char bytes[] = {0, 255, 10, 13};
    frame->setObject(plist::data(bytes, sizeof bytes), "bytes");
    frame->setObject(Array::create(), "empty");
    frame->setObject(plist::date("2026-01-01T00:00:00Z"), "when");

    std::string xml = plist::toXml(frame);
    EXPECT_NE(xml.find("<real>0.1</real>"), std::string::npos);
    EXPECT_NE(xml.find("<integer>-7</integer>"), std::string::npos);
    // The bytes 00 FF 0A 0D in base64: the first three give "AP8K", and the last one gives "DQ"
    // with two padding signs.
    EXPECT_NE(xml.find("<data>AP8KDQ==</data>"), std::string::npos);
    EXPECT_NE(xml.find("<array/>"), std::string::npos);
    Dictionary* back = dynamic_cast<Dictionary*>(plist::parse(xml.data(), xml.size(), "frame"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(sameValue(frame, back));
    EXPECT_EQ(back->valueForKey("third")->doubleValue(), 1.0 / 3.0);
    // The explicit length 4 is needed because the literal begins with a zero byte, which would
    // otherwise end it at once.
    EXPECT_EQ(back->valueForKey("bytes")->getString(), std::string("\0\xff\n\r", 4));

    // Int-keyed dictionaries are written with their keys as text.
    Dictionary* byNumber = Dictionary::create();
    // Inserted in the order 10, 2, and as text "10" would sort before "2". Finding 2 first in the
    // output therefore shows that the keys are ordered as numbers.
    byNumber->setObject(String::create("ten"), 10);
    byNumber->setObject(String::create("two"), 2);
    std::string numbered = plist::toXml(byNumber);
    EXPECT_LT(numbered.find("<key>2</key>"), numbered.find("<key>10</key>"));
}

} // namespace
