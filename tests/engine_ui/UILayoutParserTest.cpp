// The layout parser: fields of every widget kind, and refusal of bad or absurd files.
#include "engine/UILayoutParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// Feeds text straight to parseUILayout and inspects the plain LayoutDescription it fills, without
// building widgets or needing a director. One test reads the Sample fixture and follows its tree
// by child index, so the order of children in that file is part of what is checked. The others
// write small documents inline and expect a refusal whose message names the field or the limit.
// The limits come from layout_limits, so those cases move along when a limit changes.
std::string readFixture(const char* name)
{
    std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/engine_ui/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool parse(const std::string& text, LayoutDescription& out, std::string& error)
{
    return parseUILayout(text.data(), text.size(), out, error);
}

// Wraps one leaf widget in the given number of containers, so the deepest level is depth + 1. For
// example nested(2) gives a root, a child and a grandchild.
std::string nested(int depth)
{
    std::string s = "{\"root\":";
    for (int i = 0; i < depth; ++i) s += "{\"kind\":\"Widget\",\"children\":[";
    s += "{\"kind\":\"Widget\"}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "}";
}

} // namespace

TEST(UILayoutParser, ReadsEveryKindWithItsFields)
{
    LayoutDescription d;
    std::string error;
    ASSERT_TRUE(parse(readFixture("UI/Sample/Sample.ExportJson"), d, error)) << error;
    // The root counts too: 1 root, 5 children, the container inside the panel and the button
    // inside that make 8.
    EXPECT_EQ(d.widgetCount, 8);
    EXPECT_EQ(d.root.kind, WidgetKind::Panel);
    ASSERT_EQ(d.root.children.size(), 5u);

    const WidgetDescription& panel = d.root.children[0];
    EXPECT_TRUE(panel.clipping);
    EXPECT_TRUE(panel.hasBackgroundColor);
    EXPECT_EQ(panel.backgroundColor, Color3B(20, 30, 40));
    EXPECT_EQ(panel.backgroundOpacity, 128);
    // The path goes through the clipping panel and its container, so this also checks that nested
    // children keep their place.
    const WidgetDescription& deep = panel.children[0].children[0];
    EXPECT_EQ(deep.kind, WidgetKind::Button);
    EXPECT_EQ(deep.name, "Button_deep");
    EXPECT_EQ(deep.tag, 7);
    EXPECT_EQ(deep.zOrder, 2);
    EXPECT_TRUE(deep.touchEnabled);  // buttons take touches unless told otherwise
    EXPECT_TRUE(deep.pressedZoom);
    EXPECT_EQ(deep.normal.type, TextureResType::File);
    EXPECT_EQ(deep.pressed.name, "pic/btn_on.png");
    // An absent picture is marked by its flag, so a caller can tell a state that was left out from
    // one that was given.
    EXPECT_FALSE(deep.disabled.present);

    const WidgetDescription& image = d.root.children[1];
    EXPECT_EQ(image.position, Vec2(120, 440));
    EXPECT_TRUE(image.hasAnchor);
    EXPECT_EQ(image.anchor, Vec2(0, 0.5f));
    // The rectangle is stored as written; the parser does not cut the picture, it just passes on
    // which part is wanted.
    EXPECT_EQ(image.rect, Rect(0, 0, 8, 4));
    EXPECT_EQ(image.scaleX, 2.0f);
    EXPECT_EQ(image.scaleY, -1.0f);
    EXPECT_EQ(image.rotation, 90.0f);
    EXPECT_EQ(image.color, Color3B(166, 166, 166));
    EXPECT_EQ(image.opacity, 200);
    EXPECT_FALSE(image.visible);
    // Pictures do not take touches by default, unlike the button above.
    EXPECT_FALSE(image.touchEnabled);

    const WidgetDescription& atlas = d.root.children[2];
    EXPECT_EQ(atlas.charMap, "pic/digits.png");
    EXPECT_EQ(atlas.glyphSize, Size(4, 6));
    EXPECT_EQ(atlas.startChar, '0');
    EXPECT_EQ(atlas.text, "120");

    const WidgetDescription& label = d.root.children[3];
    EXPECT_EQ(label.fontSize, 22.0f);
    EXPECT_TRUE(label.hasBox);
    EXPECT_EQ(label.box, Size(200, 60));
    EXPECT_EQ(label.hAlign, TextHAlignment::Center);
    EXPECT_EQ(label.vAlign, TextVAlignment::Bottom);

    const WidgetDescription& disabled = d.root.children[4];
    EXPECT_FALSE(disabled.enabled);
    // Negative tags are valid, so a tag cannot be range-checked as a count.
    EXPECT_EQ(disabled.tag, -5);
    EXPECT_EQ(disabled.size, Size(40, 40));
}

TEST(UILayoutParser, RefusesBadFilesNamingTheField)
{
    struct Case {
        const char* text;
        // A fragment that the error message must contain, mostly the path of the field from the
        // root, with an index for list entries such as root.children[0].
        const char* fieldInError;
    };
    // The first cases break the file as a whole, the later ones a single field. Types are strict:
    // a tag of 1.5 or a visible of 1 is refused and not converted. Ranges are closed at both ends:
    // a size may be neither -1 nor 1e9, and a glyph may not be 0 wide.
    const Case cases[] = {
        {"", "empty"},
        {"{\"root\": {\"kind\": \"Widget\"", "JSON"},
        {"[1, 2]", "object"},
        {"{}", "root"},
        {"{\"format\": \"other\", \"root\": {\"kind\": \"Widget\"}}", "format"},
        {"{\"version\": 2, \"root\": {\"kind\": \"Widget\"}}", "version"},
        {"{\"root\": {\"name\": \"x\"}}", "root.kind"},
        {"{\"root\": {\"kind\": \"Slider\"}}", "root.kind"},
        {"{\"root\": {\"kind\": \"Widget\", \"tag\": \"seven\"}}", "root.tag"},
        {"{\"root\": {\"kind\": \"Widget\", \"tag\": 1.5}}", "root.tag"},
        {"{\"root\": {\"kind\": \"Widget\", \"position\": [1]}}", "root.position"},
        {"{\"root\": {\"kind\": \"Widget\", \"size\": [1e9, 5]}}", "root.size"},
        {"{\"root\": {\"kind\": \"Widget\", \"size\": [-1, 5]}}", "root.size"},
        {"{\"root\": {\"kind\": \"Widget\", \"scale\": 5000}}", "root.scale"},
        {"{\"root\": {\"kind\": \"Widget\", \"color\": [1, 2, 300]}}", "root.color"},
        {"{\"root\": {\"kind\": \"Widget\", \"visible\": 1}}", "root.visible"},
        {"{\"root\": {\"kind\": \"Widget\", \"children\": {}}}", "root.children"},
        {"{\"root\": {\"kind\": \"Widget\", \"children\": [{\"kind\": \"Button\", \"normal\": {}}]}}",
         "root.children[0].normal"},
        {"{\"root\": {\"kind\": \"ImageView\", \"image\": {\"frame\": \"a\", \"file\": \"b\"}}}", "root.image"},
        {"{\"root\": {\"kind\": \"LabelAtlas\", \"glyphSize\": [4, 4]}}", "root.charMap"},
        {"{\"root\": {\"kind\": \"LabelAtlas\", \"charMap\": \"d.png\", \"glyphSize\": [0, 4]}}", "root.glyphSize"},
        {"{\"root\": {\"kind\": \"LabelAtlas\", \"charMap\": \"d.png\", \"glyphSize\": [4, 4], \"startChar\": \"01\"}}",
         "root.startChar"},
        {"{\"root\": {\"kind\": \"Label\", \"fontSize\": 900}}", "root.fontSize"},
        {"{\"root\": {\"kind\": \"Label\", \"box\": [5000, 10]}}", "root.box"},
        {"{\"root\": {\"kind\": \"Label\", \"hAlign\": \"middle\"}}", "root.hAlign"},
    };
    for (const Case& c : cases) {
        // The description and the message are new for each case, so text left by an earlier
        // refusal cannot satisfy a later check.
        LayoutDescription d;
        std::string error;
        EXPECT_FALSE(parse(c.text, d, error)) << c.text;
        // This is a substring search, so the rest of the message may be reworded freely as long as
        // the field stays in it.
        EXPECT_NE(error.find(c.fieldInError), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(UILayoutParser, RefusesAbsurdCountsDepthsAndTexts)
{
    LayoutDescription d;
    std::string error;

    // With kMaxDepth - 1 containers the leaf sits exactly at level kMaxDepth, which is still
    // allowed. The next line adds one level and must fail, so the pair pins the limit from both
    // sides.
    EXPECT_TRUE(parse(nested(layout_limits::kMaxDepth - 1), d, error)) << error;
    EXPECT_FALSE(parse(nested(layout_limits::kMaxDepth), d, error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;

    // Brackets far beyond any widget depth are refused before the JSON parser sees them.
    EXPECT_FALSE(parse("{\"root\":" + std::string(200000, '[') + std::string(200000, ']') + "}", d, error));

    std::string many = "{\"root\": {\"kind\": \"Widget\", \"children\": [";
    // The root is a widget as well, so kMaxWidgets children make one more than the limit. The
    // comma goes before each entry except the first, which keeps the JSON valid so that the count
    // is what gets refused.
    for (int i = 0; i < layout_limits::kMaxWidgets; ++i) many += std::string(i ? "," : "") + "{\"kind\":\"Widget\"}";
    many += "]}}";
    EXPECT_FALSE(parse(many, d, error));
    EXPECT_NE(error.find("too many"), std::string::npos) << error;

    // One byte past the text limit, in a document that is otherwise valid, so the error has to
    // name the text.
    const std::string longText = "{\"root\": {\"kind\": \"Label\", \"text\": \"" +
                                 std::string(layout_limits::kMaxTextBytes + 1, 'a') + "\"}}";
    EXPECT_FALSE(parse(longText, d, error));
    EXPECT_NE(error.find("root.text"), std::string::npos) << error;

    // One byte past the file limit; just the refusal is checked here, not its wording.
    EXPECT_FALSE(parse(std::string(layout_limits::kMaxFileBytes + 1, ' '), d, error));
}
