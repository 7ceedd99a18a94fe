// Every layout the game ships parses: a typo in a hand-edited file fails here, naming the
// file and the field, instead of leaving a screen empty.
#include "engine/UILayoutParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

TEST(CommittedLayouts, EveryLayoutFileParses)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(SOURCE_RESOURCES_DIR) / "UI";
    if (!fs::exists(root)) GTEST_SKIP() << "no layouts committed yet";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".ExportJson") continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        LayoutDescription layout;
        std::string error;
        EXPECT_TRUE(parseUILayout(s.data(), s.size(), layout, error)) << entry.path() << ": " << error;
        // The folder and the file carry the layout's name: "UI/<Name>/<Name>.ExportJson".
        EXPECT_EQ(entry.path().parent_path().filename().string(), entry.path().stem().string()) << entry.path();
    }
    EXPECT_GT(files, 0);
}
