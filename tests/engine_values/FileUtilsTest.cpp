/*
 * Checks how asset names become paths and how files are read, using two temporary folders as
 * search paths. Names are tried against the search paths in order; those that would climb out of
 * them are refused before any reading, and references found inside asset files are resolved
 * against the folder of the file that makes them. The rest covers logging of misses, the size
 * limit and the choice of writable folder. FileUtils is one shared object, so the fixture resets
 * it before and after each test.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        // Drops search paths and other state left by whatever used the shared object before.
        files()->reset();
        // The same name exists in both folders with different text, so the content read tells
        // which folder was used.
        first.write("plist/both.plist", "first");
        second.write("plist/both.plist", "second");
        second.write("map/only_second.tmx", "map");
        files()->addSearchPath(first.path());
        // path() ends in a slash. It is cut off here so that the tests also cover a search path
        // given without one.
        files()->addSearchPath(second.path().substr(0, second.path().size() - 1));  // no slash
    }
    void TearDown() override
    {
        // Runs before the temporary folders are destroyed with the fixture, so the shared object
        // does not keep paths to folders that are gone.
        files()->reset();
        engine::setLogToConsole(true);
    }
    static FileUtils* files() { return FileUtils::getInstance(); }

    TempDir first, second;
};

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null value unsets the variable for the duration. The name is kept as a pointer and must
    // outlive this object; a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        // Copied before the variable is changed, because the text getenv returns may be
        // overwritten by setenv.
        if (old) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that was not set before is unset again and not left empty, since code can tell
    // the two apart.
    ~ScopedEnv()
    {
        if (hadOld_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool hadOld_ = false;
    std::string old_;
};

TEST_F(FileUtilsTest, TheFirstSearchPathHoldingTheNameWins)
{
    EXPECT_EQ(files()->fullPathForFilename("plist/both.plist"), first.path() + "plist/both.plist");
    // This folder was registered without its final slash, and the result still has exactly one
    // between folder and name.
    EXPECT_EQ(files()->fullPathForFilename("map/only_second.tmx"), second.path() + "map/only_second.tmx");
    EXPECT_EQ(files()->getStringFromFile("plist/both.plist"), "first");
    EXPECT_TRUE(files()->isFileExist("map/only_second.tmx"));
    EXPECT_FALSE(files()->isFileExist("map"));  // a folder is not a file

    // Replaces the whole list. The same name was found in the first folder just above, so a
    // remembered result has to be dropped for the new order to count.
    files()->setSearchPaths({second.path(), first.path()});
    EXPECT_EQ(files()->getStringFromFile("plist/both.plist"), "second");
    // A full path is read as it is.
    EXPECT_EQ(files()->getStringFromFile(first.path() + "plist/both.plist"), "first");
}

TEST_F(FileUtilsTest, NamesThatLeaveTheAssetsAreRefused)
{
    // A real file inside the folder. If the leading dots were merely stripped from "../x", this
    // file would be found and the test would fail.
    first.write("x", "inside");
    // "a/.." is refused although it would end up inside again: a parent step in a plain name is
    // enough, wherever it leads. Absolute paths and backslashes are refused too.
    for (const char* name : {"../x", "/etc/passwd", "a/../../b", "a/..", "..", "plist\\both.plist", ""}) {
        engine::LogCapture capture;
        EXPECT_EQ(files()->fullPathForFilename(name), "") << name;
        EXPECT_EQ(capture.count("refused"), 1) << name;
        EXPECT_FALSE(FileUtils::isSafeAssetName(name)) << name;
    }
    // Only a path part that is exactly two dots is a climb. Dots within a longer part, three dots,
    // and names that start with one dot are ordinary.
    for (const char* name : {"x", "plist/both.plist", "a..b/c", "...", "dir/.hidden"})
        EXPECT_TRUE(FileUtils::isSafeAssetName(name)) << name;
    EXPECT_FALSE(files()->isFileExist("../x"));
    EXPECT_TRUE(files()->getFileData("a/../../etc/passwd").isNull());
}

TEST_F(FileUtilsTest, NamesFoundInsideAssetFilesMustStayInsideTheSearchPaths)
{
    const std::string firstRoot = first.path();
    const std::string secondRoot = second.path();
    struct Case {
        std::string folder;  // where the referring file lies
        const char* name;    // what it names
        const char* expected;
    };
    // Here climbs are allowed as long as they stay inside, unlike in plain names. From
    // "maps/sets/" two steps up reach the root, so the third case gives "pic/a.png". From "maps/"
    // the second step up would leave the root, and the result is empty. A folder outside the
    // search paths, such as "/etc/", gives nothing even for a simple name.
    const Case cases[] = {
        {"maps/", "tiles.png", "maps/tiles.png"},
        {"maps/", "../pic/tiles.png", "pic/tiles.png"},  // a climb that stays inside
        {"maps/sets/", "./../../pic/./a.png", "pic/a.png"},
        {"", "pic/a.png", "pic/a.png"},
        {"maps/", "../../etc/passwd", ""},
        {"", "../x.png", ""},
        {"maps/", "/etc/passwd", ""},
        {"maps/", "pic\\a.png", ""},
        {"maps/", "", ""},
        {"maps/", "..", ""},
        // A file opened by its full path: the result is the asset name inside its root.
        {firstRoot + "maps/", "../pic/tiles.png", "pic/tiles.png"},
        {secondRoot + "map/", "sets/a.tsx", "map/sets/a.tsx"},
        {firstRoot + "maps/", "../../etc/passwd", ""},
        {firstRoot, "../x.png", ""},
        {"/etc/", "passwd", ""},
        {firstRoot + "maps/", "/etc/passwd", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(files()->referencedAssetName(c.folder, c.name), c.expected) << c.folder << " + " << c.name;

    // A climb out of one root into another named root is fine: both hold assets.
    EXPECT_EQ(files()->referencedAssetName(firstRoot, "../" + std::filesystem::path(secondRoot).parent_path()
                                                                   .filename().string() + "/map/a.tmx"),
              "map/a.tmx");

    engine::LogCapture capture;
    // The last argument is the file that holds the reference. It serves the log line, which must
    // name both that file and the refused reference.
    EXPECT_EQ(files()->resolveReference("maps/", "../../etc/passwd", "maps/level1.tmx"), "");
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("maps/level1.tmx"), std::string::npos);
    EXPECT_NE(capture.lines()[0].find("../../etc/passwd"), std::string::npos);
    EXPECT_EQ(files()->resolveReference("maps/", "", "maps/level1.tmx"), "");  // no name, no line
    EXPECT_EQ(files()->resolveReference("maps/", "../pic/a.png", "maps/level1.tmx"), "pic/a.png");
    // Still the one line from the first call: neither the empty name nor the good reference adds
    // another.
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(FileUtilsTest, AnUnknownNameIsLoggedOnce)
{
    engine::LogCapture capture;
    EXPECT_EQ(files()->fullPathForFilename("nothing.png"), "");
    EXPECT_EQ(files()->fullPathForFilename("nothing.png"), "");
    EXPECT_TRUE(files()->getFileData("nothing.png").isNull());
    // Three lookups, two by path and one by data, share a single line, so a missing picture asked
    // for each frame does not flood the log.
    EXPECT_EQ(capture.count("nothing.png"), 1);
    EXPECT_FALSE(files()->isFileExist("nothing.png"));
    // A file that appears later is found (misses are not cached).
    first.write("nothing.png", "now");
    EXPECT_EQ(files()->getStringFromFile("nothing.png"), "now");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndRefusesOversizedOnes)
{
    // The length is given because the data starts with a zero byte, which would otherwise end the
    // string at once. The line-end bytes and 0x1a would show up a read in text mode on platforms
    // that translate them.
    std::string binary("\0\x01\xff\r\n\x1a", 6);
    first.write("bin.dat", binary);
    EXPECT_EQ(files()->getFileData("bin.dat").toString(), binary);
    EXPECT_TRUE(files()->getFileData(first.path() + "missing.dat").isNull());

    std::string big = first.write("big.dat", "");
    // One byte over the limit, so this is the smallest size that must be refused.
    std::filesystem::resize_file(big, FileUtils::MaxFileSize + 1);  // sparse: costs no disk
    engine::LogCapture capture;
    EXPECT_TRUE(files()->getFileData("big.dat").isNull());
    EXPECT_TRUE(capture.contains("too large"));
}

TEST_F(FileUtilsTest, WritableFolderFollowsXdgThenHomeAndCanBeOverridden)
{
    TempDir root;
    {
        // The path is a temporary, which is fine because setenv copies the value.
        ScopedEnv xdg("XDG_DATA_HOME", (root.path() + "xdg").c_str());
        // The folder is worked out from the environment and then remembered, so a reset is needed
        // after each change of the variables.
        files()->reset();
        std::string path = files()->getWritablePath();
        EXPECT_EQ(path, root.path() + "xdg/ashgrove-siege/");
        // Asking for the path also creates the folder, including parents that do not exist yet.
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
    {
        // Unset for this block, so the choice falls back to the home folder. Both variables return
        // to their old values at the closing brace.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", (root.path() + "home").c_str());
        files()->reset();
        EXPECT_EQ(files()->getWritablePath(), root.path() + "home/.local/share/ashgrove-siege/");
        EXPECT_TRUE(std::filesystem::is_directory(root.path() + "home/.local/share/ashgrove-siege"));
    }
    // Given without a final slash, returned with one. Callers append a file name directly, as the
    // save check below does.
    files()->setWritablePath(root.path() + "saves");
    EXPECT_EQ(files()->getWritablePath(), root.path() + "saves/");
    EXPECT_TRUE(std::filesystem::is_directory(root.path() + "saves"));
    // A folder that cannot be made is reported once, however often it is asked for.
    std::string blocker = root.write("blocked", "a file, not a folder");
    // The parent is a regular file, so no folder can be made under it, whatever the user's rights.
    files()->setWritablePath(blocker + "/saves");
    {
        engine::LogCapture capture;
        files()->getWritablePath();
        files()->getWritablePath();
        EXPECT_EQ(capture.count("cannot create writable folder"), 1);
    }
    files()->setWritablePath(root.path() + "saves");
    // The game checks saves with plain stdio there.
    std::string record = files()->getWritablePath() + "ashgrovesiege_db";
    // Opening for writing creates an empty file, and this works only if the writable folder
    // already exists. An empty file still counts as existing.
    std::FILE* file = std::fopen(record.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(files()->isFileExist(record));
}

} // namespace
