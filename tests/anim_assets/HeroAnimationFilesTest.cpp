// The hero's generated animation files: every clip the hero plays, boxes the game relies
// on, pictures present in the atlas, equal .dat and .xml content, deterministic output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "AnimationFileReader.h"

namespace {

// The built resources are read, so the files must have been generated before these tests run.
const std::string kAnimDir = std::string(BUILD_RESOURCES_DIR) + "/anim/";

// One facing with its two clip name endings. Body and gun files spell the slanted ones
// differently: the facing at 112.5 degrees is zshang1 for the body and zs1 for the gun.
struct Direction {
    const char* body;
    const char* gun;
    double degrees;  // counter-clockwise from screen right
};
// The facings are 22.5 degrees apart but not listed by angle, so an index says nothing about the
// direction.
const Direction kDirections[16] = {
    {"up", "up", 90},          {"down", "down", 270},     {"left", "left", 180},     {"right", "right", 0},
    {"zshang1", "zs1", 112.5}, {"zshang2", "zs2", 135},   {"zshang3", "zs3", 157.5}, {"zxia1", "zx1", 202.5},
    {"zxia2", "zx2", 225},     {"zxia3", "zx3", 247.5},   {"yshang1", "ys1", 22.5},  {"yshang2", "ys2", 45},
    {"yshang3", "ys3", 67.5},  {"yxia1", "yx1", 292.5},   {"yxia2", "yx2", 315},     {"yxia3", "yx3", 337.5},
};
const char* const kGunPrefixes[6] = {"sq", "jq", "sdq", "jjq", "jtl", "rpg"};

// Each file is read once and then shared by the tests. The reference stays valid when other files
// are added, since a std::map does not move its entries. A failed read is cached too, so it is
// reported by the first test that asks and later tests get whatever was read.
const migformat::AnimationRecord& loadDat(const std::string& file)
{
    static std::map<std::string, migformat::AnimationRecord> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        migformat::AnimationRecord record;
        EXPECT_TRUE(animtest::readDat(kAnimDir + file, record)) << file << " is missing or has trailing bytes";
        it = cache.emplace(file, record).first;
    }
    return it->second;
}

// The map points into the record passed in, which has to outlive it; the records from loadDat()
// last for the whole run. If a name occurs twice, the first clip is kept.
std::map<std::string, const migformat::ClipRecord*> clipsByName(const migformat::AnimationRecord& a)
{
    std::map<std::string, const migformat::ClipRecord*> out;
    for (const auto& c : a.clips) out.emplace(c.name, &c);
    return out;
}

int totalUnits(const migformat::ClipRecord& c)
{
    int units = 0;
    for (const auto& f : c.frames) units += f.duration;
    return units;
}

// Boxes missing from an XML file, or left at zero size, fail this test.
bool hasArea(const migformat::EditorRect& r) { return r.width > 0 && r.height > 0; }

// Angle of an editor-space vector (y down) in screen degrees, counter-clockwise.
double screenDegrees(double x, double yDown) { return std::atan2(-yDown, x) * 180.0 / M_PI; }
// Takes the shorter way round the circle: 350 and 10 differ by 340, which becomes 20. Negative
// angles from atan2 work too, so 270 and -90 have a gap of 0.
double angleGap(double a, double b)
{
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

}  // namespace

TEST(HeroAnimationFiles, BodyHoldsExactlyTheStandAndWalkClipsOfEveryDirection)
{
    const auto& body = loadDat("hero0.dat");
    std::set<std::string> expected;
    for (const char* action : {"stand_", "walk_"})
        for (const Direction& d : kDirections) expected.insert(std::string(action) + d.body);
    std::set<std::string> names;
    for (const auto& c : body.clips) names.insert(c.name);
    EXPECT_EQ(names, expected);
    // A set hides repeated names, so the number of clips is checked apart: 2 actions times 16
    // directions.
    EXPECT_EQ(body.clips.size(), 32u) << "a clip name appears twice";
}

TEST(HeroAnimationFiles, GunHoldsHeldAndFiringClipsOfEveryClassAndDirection)
{
    const auto& guns = loadDat("guns0.dat");
    std::set<std::string> expected;
    for (const char* prefix : kGunPrefixes)
        for (const char* pose : {"_", "_fire_"})
            for (const Direction& d : kDirections) expected.insert(std::string(prefix) + pose + d.gun);
    std::set<std::string> names;
    for (const auto& c : guns.clips) names.insert(c.name);
    EXPECT_EQ(names, expected);
    // 6 prefixes times 2 poses times 16 directions.
    EXPECT_EQ(guns.clips.size(), 192u) << "a clip name appears twice";
    EXPECT_TRUE(names.count("jq_up")) << "the gun node's default clip";
}

TEST(HeroAnimationFiles, BodyFramesCarryHandAndHurtBoxesAndWalkingMoves)
{
    for (const auto& clip : loadDat("hero0.dat").clips) {
        ASSERT_FALSE(clip.frames.empty()) << clip.name;
        std::set<std::string> pictures;
        for (const auto& f : clip.frames) {
            EXPECT_GT(f.duration, 0) << clip.name;
            EXPECT_EQ(f.flag, 0) << clip.name << ": the body raises no key frames";
            EXPECT_TRUE(hasArea(f.red)) << clip.name << ": the gun is placed at the red box";
            EXPECT_TRUE(hasArea(f.green)) << clip.name << ": bullets and blows test the green box";
            // The hurt box covers the figure above the feet (node space y up: -y-h .. -y).
            EXPECT_LE(f.green.y + f.green.height, 0) << clip.name;
            // The editor's y points down, so the top of the box is at -y. A box at y -50 with
            // height 48 spans 2 to 50 above the feet and passes both checks.
            EXPECT_GE(-f.green.y, 40) << clip.name << ": the box reaches the head";
            ASSERT_FALSE(f.modules.empty()) << clip.name;
            // One picture per frame is collected, that of the last module, so changes in the other
            // modules do not count as a new pose.
            pictures.insert(f.modules.back().name);
        }
        if (clip.name.rfind("walk_", 0) == 0) {
            EXPECT_GE(pictures.size(), 4u) << clip.name << " should step through distinct poses";
        }
    }
}

TEST(HeroAnimationFiles, GunMuzzleLiesAheadOfTheHandAlongTheFacing)
{
    auto clips = clipsByName(loadDat("guns0.dat"));
    for (const char* prefix : kGunPrefixes) {
        for (const Direction& d : kDirections) {
            for (const char* pose : {"_", "_fire_"}) {
                std::string name = std::string(prefix) + pose + d.gun;
                // Has to come before clips[name], which would insert a null pointer for an unknown
                // name.
                ASSERT_TRUE(clips.count(name)) << name;
                for (const auto& f : clips[name]->frames) {
                    ASSERT_TRUE(hasArea(f.red)) << name << ": bullets start at the red box";
                    double reach = std::hypot(f.red.x, f.red.y);
                    // Measured from the origin to the corner of the box and not to its centre: a
                    // corner at (6, -4) is about 7.2 away and passes.
                    EXPECT_GE(reach, 7.0) << name;
                    // The view is tilted, so the screen angle of the facing is squeezed
                    // vertically; the muzzle must point the same way on screen.
                    double rad = d.degrees * M_PI / 180.0;
                    // The sine is negated because screenDegrees() expects y down. A facing of 45
                    // degrees becomes atan(0.76), about 37 degrees on screen, while 0, 90, 180 and
                    // 270 keep their direction.
                    double expected = screenDegrees(std::cos(rad), -std::sin(rad) * 0.76);
                    EXPECT_LT(angleGap(screenDegrees(f.red.x, f.red.y), expected), 25.0) << name;
                }
            }
        }
    }
}

TEST(HeroAnimationFiles, FireClipsAreShortAndFlagTheShotFrame)
{
    for (const auto& clip : loadDat("guns0.dat").clips) {
        bool firing = clip.name.find("_fire_") != std::string::npos;
        int units = totalUnits(clip);
        if (firing) {
            EXPECT_GE(clip.frames.size(), 2u) << clip.name << " shows the recoil";
            EXPECT_LE(units, 4) << clip.name << " must end quickly: the hero waits for it";
            EXPECT_GT(clip.frames.front().flag, 0) << clip.name;
        } else {
            EXPECT_GT(units, 0) << clip.name;
        }
        // The first frame of a firing clip carries the shot and is skipped here; a held clip must
        // have no flag at all.
        for (size_t i = firing ? 1 : 0; i < clip.frames.size(); ++i) EXPECT_EQ(clip.frames[i].flag, 0) << clip.name;
    }
}

TEST(HeroAnimationFiles, EveryModuleIsAFrameOfTheActorsAtlas)
{
    for (const char* base : {"hero0", "guns0"}) {
        std::string texture;
        std::set<std::string> frames = animtest::atlasFrameNames(kAnimDir + base + ".plist", &texture);
        ASSERT_FALSE(frames.empty()) << base;
        // The plist has to name its picture without a folder, because the name is joined to the
        // animation folder in the next check.
        EXPECT_EQ(texture, std::string(base) + ".png");
        EXPECT_FALSE(animtest::readBytes(kAnimDir + texture).empty()) << texture;
        for (const auto& clip : loadDat(std::string(base) + ".dat").clips)
            for (const auto& f : clip.frames)
                for (const auto& m : f.modules) EXPECT_TRUE(frames.count(m.name)) << base << ": " << m.name;
    }
}

TEST(HeroAnimationFiles, BodyXmlFormHoldsTheSameContentAsTheDatForm)
{
    migformat::AnimationRecord xml;
    ASSERT_TRUE(animtest::readXml(kAnimDir + "hero0.xml", xml));
    const auto& dat = loadDat("hero0.dat");
    EXPECT_EQ(xml.name, dat.name);
    // Stops here on a different number of clips, as the loop below uses one index for both lists.
    ASSERT_EQ(xml.clips.size(), dat.clips.size());
    // Compared clip by clip before the whole record, so that a failure names the clip that
    // differs.
    for (size_t i = 0; i < dat.clips.size(); ++i) EXPECT_TRUE(xml.clips[i] == dat.clips[i]) << dat.clips[i].name;
    EXPECT_TRUE(xml.sameContent(dat));
}

TEST(HeroAnimationFiles, GeneratorWritesTheSameBytesEveryTime)
{
    // The generator is found relative to the resource folder, in the bin folder beside it.
    std::string tool = std::string(BUILD_RESOURCES_DIR) + "/../bin/gen_anim";
    std::string dir = testsupport::makeTempFolder("anim-determinism");
    // The hero's files and every enemy, boss, door and turret file.
    std::vector<std::string> files = {"hero0.dat", "hero0.xml", "hero0.plist", "hero0.png"};
    std::vector<std::string> actors = {"hero0", "guns0"};
    for (const char* enemy : {"chef", "dama", "boy", "girl", "dog", "boy_max", "police", "police_max", "worker",
                              "zombie", "zombie_max", "worker_max", "boss01", "boss2", "zhizhu", "boss03", "mondoor",
                              "lianye"})
        actors.push_back(enemy);
    for (const std::string& actor : actors) {
        std::string command = tool + " " + actor + " " + dir + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // The hero's four files are already in the list; of the actors, it is the one whose .xml
        // is compared.
        if (actor == "hero0") continue;
        for (const char* ext : {".dat", ".plist", ".png"}) files.push_back(actor + ext);
    }
    for (const std::string& file : files) {
        // The tool is given the temporary folder and writes into an anim folder below it, so the
        // built files stay untouched and serve as the earlier run.
        std::string fresh = animtest::readBytes(dir + "/anim/" + file);
        // Two files that cannot be read would both be empty and so equal, which is why emptiness
        // is checked first.
        EXPECT_FALSE(fresh.empty()) << file;
        EXPECT_TRUE(fresh == animtest::readBytes(kAnimDir + file)) << file << " differs between runs";
    }
    std::system(("rm -rf " + dir).c_str());
}
