// The widgets the game's code asks for by name are in the layouts it loads, so a designer who
// renames or drops one hears of it before a screen silently loses a button.
#include "WidgetNames.h"

#include <gtest/gtest.h>

namespace {

const std::string kFixtures = std::string(TEST_FIXTURES_DIR) + "/designer/widgets/";

TEST(WidgetNames, EveryWidgetTheCodeAsksForIsInALayoutItLoads)
{
    int asked = 0;
    for (const auto& missing :
         designercheck::missingWidgets(std::string(PROJECT_SOURCE_DIR) + "/Classes", SOURCE_RESOURCES_DIR, asked))
        ADD_FAILURE() << missing.source << " asks for widget \"" << missing.name << "\", which its layouts lack";
    EXPECT_GT(asked, 50) << "the code's look-ups were found";
}

TEST(WidgetNames, ANameItsLayoutLostIsReportedWithTheFileThatAsks)
{
    int asked = 0;
    const auto missing = designercheck::missingWidgets(kFixtures + "Classes", kFixtures + "Resources", asked);
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].source, "ShopScreen.cpp");
    EXPECT_EQ(missing[0].name, "label_gone");
}

} // namespace
