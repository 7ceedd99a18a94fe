// The live reload's watcher on its own, over a small folder: which files it hands on, what it
// serves in place of a file that stops reading or goes, and the search paths it leaves.
#include "TempFolder.h"

#include "launcher/AssetWatcher.h"

#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/String.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives an AssetWatcher over a temporary folder and notes in a RecordingReloader what it hands
// on. The fixture points the engine's search paths at the same folder, so readHp() loads the table
// by its relative name and shows which version is being served. The first test changes, breaks,
// removes and repairs files between poll() calls, and its steps must stay in order because the
// counts of changes add up. The second feeds frame times to afterFrame() and leaves the polling to
// the watcher.
class RecordingReloader : public launcher::AssetReloader {
public:
    void assetChanged(const std::string& name, launcher::AssetKind kind) override { changes.emplace_back(name, kind); }
    void showScreenAgain() override { ++screens; }
    std::vector<std::pair<std::string, launcher::AssetKind>> changes;
    int screens = 0;
};

// Doubles as the format string in table(), which must pass exactly one int for the %d.
const char* const kTable = "<plist version=\"1.0\"><dict><key>hp</key><integer>%d</integer></dict></plist>";

std::string table(int hp)
{
    char text[200];
    std::snprintf(text, sizeof text, kTable, hp);
    return text;
}

class AssetWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        folder.write("plist/enemyInfo.plist", table(120));
        folder.write("pic/notes.txt", "not a designer's file");
        engine::FileUtils::getInstance()->setSearchPaths({folder.path()});
    }
    void TearDown() override
    {
        engine::FileUtils::getInstance()->reset();
        engine::setLogToConsole(true);
    }
    // Returns -1 when the table does not load, a value no test writes, so a failed load cannot
    // pass for a real hp.
    int readHp() const
    {
        engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile("plist/enemyInfo.plist");
        return dict ? dict->valueForKey("hp")->intValue() : -1;
    }

    testsupport::TempFolder folder{"watcher"};
    RecordingReloader reloader;
};

TEST_F(AssetWatcherTest, HandsOnWhatReadsAndServesTheLastGoodVersionOfWhatDoesNot)
{
    const std::vector<std::string> pathsBefore = engine::FileUtils::getInstance()->getSearchPaths();
    {
        launcher::AssetWatcher watcher(folder.path(), &reloader);
        EXPECT_EQ(watcher.watchedFileCount(), 1) << "only the designer's files";
        EXPECT_TRUE(watcher.poll().empty());

        // 777 has as many digits as 120, so the two spaces make the new file differ in length as
        // well as in content.
        folder.write("plist/enemyInfo.plist", table(777) + "  ");
        folder.write("out/out11.plist", table(1));
        folder.write("pic/notes.txt", "still not one");
        EXPECT_EQ(watcher.poll().size(), 2u);
        ASSERT_EQ(reloader.changes.size(), 2u);
        EXPECT_EQ(reloader.changes[0],
                  std::make_pair(std::string("plist/enemyInfo.plist"), launcher::AssetKind::Table));
        EXPECT_EQ(reloader.changes[1], std::make_pair(std::string("out/out11.plist"), launcher::AssetKind::Waves));
        EXPECT_EQ(readHp(), 777);

        // Thirty characters end inside the first <key> tag, which leaves XML that cannot be
        // parsed.
        folder.write("plist/enemyInfo.plist", table(5).substr(0, 30));
        watcher.poll();
        EXPECT_EQ(reloader.changes.size(), 2u) << "a file that does not read is not handed on";
        EXPECT_EQ(readHp(), 777) << "the game reads the last version that read";
        EXPECT_NE(watcher.problems().find("plist/enemyInfo.plist: "), std::string::npos) << watcher.problems();

        fs::remove(folder.path() + "out/out11.plist");
        watcher.poll();
        EXPECT_NE(watcher.problems().find("out/out11.plist: the file was removed"), std::string::npos);
        EXPECT_EQ(reloader.changes.size(), 2u);

        // Repairing the file must both clear its problem and count as a change, the third after
        // the two from the first rewrite.
        folder.write("plist/enemyInfo.plist", table(9));
        watcher.poll();
        EXPECT_EQ(readHp(), 9);
        EXPECT_EQ(watcher.problems().find("enemyInfo"), std::string::npos) << "the repaired file is no problem";
        EXPECT_EQ(reloader.changes.size(), 3u);
        watcher.showScreenAgain();
        EXPECT_EQ(reloader.screens, 1);
    }
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), pathsBefore)
        << "the served copies leave the search paths with the watcher";
}

TEST_F(AssetWatcherTest, PollsOnceASecondOfFrames)
{
    launcher::AssetWatcher watcher(folder.path(), &reloader);
    folder.write("plist/enemyInfo.plist", table(3) + " ");
    // 59 frames of 1/60 s add up to about 0.983 s, just short of a second. The next frame brings
    // the sum to about 1.001 s, and its extra millisecond covers float rounding in the sum.
    for (int frame = 0; frame < 59; ++frame) watcher.afterFrame(1.0f / 60.0f);
    EXPECT_TRUE(reloader.changes.empty());
    watcher.afterFrame(1.0f / 60.0f + 0.001f);
    EXPECT_EQ(reloader.changes.size(), 1u);
}

} // namespace
