/*
 * Checks where records are stored, when they come into existence, and how an asset is copied into
 * the writable folder. The fixture builds a temporary root with a save and an asset path and
 * points the one shared FileUtils instance at them. Since that instance outlives a test, it is
 * reset both before and after each one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "extension/io/IOHelper.h"
#include "extension/io/RecordStore.h"

namespace {

// A fresh writable folder and asset folder per test.
class RecordFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        root_ = testsupport::makeTempFolder("record-store");
        files()->reset();
        files()->setWritablePath(root_ + "/save");
        files()->addSearchPath(root_ + "/assets");
    }
    void TearDown() override
    {
        files()->reset();
        std::system(("rm -rf " + root_).c_str());
    }
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    // Creates the parent folder first, as fopen does not make missing folders. The function has to
    // return void because ASSERT_NE leaves it with a bare return.
    void writeFile(const std::string& path, const std::string& bytes)
    {
        std::system(("mkdir -p $(dirname " + path + ")").c_str());
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string root_;
};

// A missing file and an empty one both give "", so a caller that cares about the difference must
// check existence separately.
std::string readAll(const std::string& path)
{
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    // An int, so that a 0xFF byte stays distinct from EOF; the asset test below contains one.
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<char>(c));
    std::fclose(f);
    return out;
}

}  // namespace

TEST_F(RecordFolders, RecordLivesInTheWritableFolderWithTheDbSuffix)
{
    EXPECT_EQ(RecordStore::pathOfRecord("ashgrovesiege"), files()->getWritablePath() + "ashgrovesiege_db");
}

TEST_F(RecordFolders, RecordExistsOnlyAfterItWasFirstOpenedForWriting)
{
    EXPECT_FALSE(RecordStore::isExis("progress"));
    EXPECT_EQ(RecordStore::openRecordStore("progress", RMS_READ), nullptr);

    FILE* out = RecordStore::openRecordStore("progress", RMS_WRITE);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(RecordStore::isExis("progress")) << "even before anything is written";
    IOHelper::writeInt(out, 42);
    IOHelper::writeUTF8String(out, "gun");
    // Closing flushes the buffered values to disk; the reader opened next depends on it.
    std::fclose(out);

    FILE* in = RecordStore::openRecordStore("progress", RMS_READ);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(IOHelper::readInt(in), 42);
    EXPECT_EQ(IOHelper::readUTF8String(in), "gun");
    EXPECT_EQ(IOHelper::readInt(in), 0) << "past the end";
    std::fclose(in);

    out = RecordStore::openRecordStore("progress", RMS_WRITE);  // truncates
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    EXPECT_EQ(readAll(RecordStore::pathOfRecord("progress")), "");
}

TEST_F(RecordFolders, AssetIsCopiedUnderItsFlattenedName)
{
    // The length is given because the second byte is zero and would otherwise end the string: four
    // raw bytes plus " tail" make 9.
    std::string bytes("\x01\x00\x02\xff tail", 9);
    writeFile(root_ + "/assets/anim/hero0.dat", bytes);
    engine::LogCapture log;
    std::string copy = IOHelper::copyData2WriteablePath("anim/hero0.dat");
    // The folder separator becomes an underscore, so the copy sits directly in the writable
    // folder.
    EXPECT_EQ(copy, files()->getWritablePath() + "anim_hero0.dat");
    EXPECT_EQ(readAll(copy), bytes);
    EXPECT_TRUE(log.contains("copy data from [" + root_ + "/assets/anim/hero0.dat] to [" + copy + "]."));
}

TEST_F(RecordFolders, MissingAssetGivesNoCopyAndALogLineNamingIt)
{
    engine::LogCapture log;
    EXPECT_EQ(IOHelper::copyData2WriteablePath("anim/nothing.dat"), "");
    EXPECT_TRUE(log.contains("anim/nothing.dat"));
    EXPECT_FALSE(RecordStore::isExis("anim_nothing.dat"));
}
