// Damaged layouts never crash the reader: seeded random mutations of a real layout (bytes
// changed, cut, duplicated) either parse and build a tree, or are refused with a reason.
#include "UITestSupport.h"

#include "engine/Random.h"
#include "engine/UILayer.h"
#include "engine/UILayoutParser.h"
#include "engine/UIWidget.h"

using namespace engine;
using uitest::UITest;

// Applies one to four random edits to a good layout in each round and feeds the result to the
// parser. Accepted text is built into a widget tree and searched by touch and by name; refused
// text must come with an error message. Both outcomes have to occur, otherwise the edits would be
// exercising just one path.
TEST_F(UITest, RandomlyDamagedLayoutsParseOrAreRefused)
{
    const std::string original =
        FileUtils::getInstance()->getStringFromFile("UI/Sample/Sample.ExportJson");
    ASSERT_FALSE(original.empty());
    // The explicit zero byte is one of the candidates; the sizeof - 1 below leaves out just the
    // terminator that the literal adds.
    const char kBytes[] = "{}[],:\"0123456789-.e truefalsn\\\xff\x00";
    // A fixed seed repeats the same edits on each run, so a failing round can be reproduced.
    engine::srand48(20150416);
    int parsed = 0, refused = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(engine::lrand48() % 4);
        // An erase or a cut at 0 can empty the text, and the position below is taken modulo its
        // size, so the loop stops first.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = static_cast<std::size_t>(engine::lrand48()) % text.size();
            switch (engine::lrand48() % 4) {
            case 0: text[at] = kBytes[engine::lrand48() % (sizeof(kBytes) - 1)]; break;
            case 1: text.erase(at, 1 + static_cast<std::size_t>(engine::lrand48() % 8)); break;
            case 2: text.insert(at, text.substr(at, static_cast<std::size_t>(engine::lrand48() % 64))); break;
            default: text.resize(at); break;
            }
        }
        LayoutDescription layout;
        std::string error;
        if (parseUILayout(text.data(), text.size(), layout, error)) {
            ++parsed;
            UIWidget* tree = UILayoutReader::widgetFromDescription(layout.root);
            ASSERT_NE(tree, nullptr);
            tree->findTouchTarget(Vec2(160, 90));
            tree->getChildByName("Button_deep");
        } else {
            ++refused;
            EXPECT_FALSE(error.empty());
        }
        if (round % 100 == 0) frame();  // drain the autoreleased trees
    }
    EXPECT_GT(parsed, 0);
    EXPECT_GT(refused, 0);
}
