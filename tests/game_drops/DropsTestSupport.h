// Shared set-up of the drop tests: the built and committed assets with the battle atlases, a
// fixed clock and seed, a map in a running scene (the enemy tests' arena, with two gift points
// added), a world double answering PropWorld, and a small supply-box animation written at
// set-up whose burst clip "posui" lasts three units (0.45 s).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ArenaTest.h"
#include "GameSingletons.h"
#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "extension/animation/MigSpriteNode.h"
#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigAnimationFormat.h"
#include "map/HTMXTiledMap.h"
#include "sprite/Prop.h"
#include "sprite/PropManager.h"
#include "sprite/PropPorts.h"

namespace dropstest {

// One battle frame in seconds. The tests' frame counts are seconds times 60, so a 0.4 s flight is
// 24 frames.
constexpr float kFrame = 1.0f / 60.0f;

// Answers the drops' questions from plain fields that a test sets (hero, canOffer, inHand,
// giftStates) and records what the drops tell it. The records only grow, so a test that plays
// several cases on one world has to clear them in between.
struct FakeWorld : PropWorld {
    engine::Vec2 hero{200.0f, 200.0f};
    struct Hit {
        int kind, value;
    };
    std::vector<Hit> hits;
    int banners = 0;
    std::vector<engine::Vec2> diamondsFlown;
    std::map<int, int> giftStates;
    int stateWrites = 0;
    int pauses = 0, resumes = 0;
    // The answer offerGunGift gives; false plays the ending in which the gift cannot be offered.
    bool canOffer = true;
    std::vector<GunType> offers;
    int offersClosed = 0;
    struct SlotChange {
        int slot;
        GunType gun;
    };
    std::vector<SlotChange> slotChanges;
    int inHand = 0;
    int refreshes = 0;

    FakeWorld()
    {
        // The double's own records must not count as the drops' allocations.
        hits.reserve(4096);
        // The allocation test makes about 150 hits and 30 diamonds in its thirty seconds, so
        // neither list outgrows its 4096 places and allocates while it is counting.
        diamondsFlown.reserve(4096);
    }
    engine::Vec2 heroPosition() const override { return hero; }
    void heroHitProps(int kind, int value) override { hits.push_back({kind, value}); }
    void showDropGoodsTishi() override { ++banners; }
    void showHasGotAZuanShi(const engine::Vec2& at) override { diamondsFlown.push_back(at); }
    // Looks the id up with find, so asking about a gift adds no entry; the gift tests compare the
    // whole map afterwards. An id without an entry reads as 0.
    int gunGiftState(int id) const override
    {
        auto it = giftStates.find(id);
        return it == giftStates.end() ? 0 : it->second;
    }
    void setGunGiftState(int id, int state) override
    {
        giftStates[id] = state;
        ++stateWrites;
    }
    void pauseBattle() override { ++pauses; }
    void resumeBattle() override { ++resumes; }
    // The offer is recorded before the answer is given, so a refused one counts too.
    bool offerGunGift(GunType gun) override
    {
        offers.push_back(gun);
        return canOffer;
    }
    void closeGunGiftOffer() override { ++offersClosed; }
    void putGunIntoSlot(int slot, GunType gun) override { slotChanges.push_back({slot, gun}); }
    int slotInHand() const override { return inHand; }
    void refreshGunInHand() override { ++refreshes; }
};

// The supply box's animation: a three-frame "posui" in anim/box.dat of `folder`.
inline void writeBoxAnimation(const std::string& folder)
{
    namespace fs = std::filesystem;
    const std::string anim = folder + "/anim";
    fs::create_directories(anim);
    const std::string atlas = std::string(TEST_FIXTURES_DIR) + "/game_animation/anim/test_atlas";
    fs::copy_file(atlas + ".png", anim + "/test_atlas.png", fs::copy_options::overwrite_existing);
    // The picture keeps its name, while its frame list takes the stem of box.dat.
    fs::copy_file(atlas + ".plist", anim + "/box.plist", fs::copy_options::overwrite_existing);
    migformat::FrameRecord frame;
    frame.modules.push_back({"m10x10.png", -5, -10, 0, 0});
    migformat::ClipRecord clip;
    clip.name = "posui";
    // The same frame three times, as only the length matters here: three units of 0.15 s, or 27
    // battle frames.
    clip.frames = {frame, frame, frame};
    migformat::AnimationRecord record;
    record.header = migformat::kDatHeader;
    record.name = "test_box";
    record.clips.push_back(clip);
    FILE* out = std::fopen((anim + "/box.dat").c_str(), "wb");
    // A failed ASSERT leaves only this helper; the test is marked as failed, but the set-up that
    // called it goes on.
    ASSERT_NE(out, nullptr);
    migformat::DatWriter writer(out);
    migformat::transferAnimation(writer, record);
    // Closing flushes the buffered bytes, so the file has to be closed before the animation is
    // loaded.
    std::fclose(out);
}

// The arena with gift points of ids 1, 2 and 7 (in that order) at (300, 300), (500, 300), (700, 300).
inline void writeGiftArena(const std::string& folder)
{
    std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/game_enemies/arena.tmx");
    std::stringstream text;
    text << in.rdbuf();
    std::string map = text.str();
    std::string gifts = " <objectgroup id=\"90\" name=\"gift_point\">\n";
    const int ids[] = {1, 2, 7};
    // The last round, i = 2, writes object 902 at x 700 with giftid 7.
    for (int i = 0; i < 3; ++i) {
        gifts += "  <object id=\"" + std::to_string(900 + i) + "\" x=\"" + std::to_string(300 + 200 * i) +
                 "\" y=\"290\" width=\"20\" height=\"10\">\n   <properties>\n    <property name=\"giftid\" "
                 "type=\"int\" value=\"" + std::to_string(ids[i]) + "\"/>\n   </properties>\n  </object>\n";
    }
    gifts += " </objectgroup>\n";
    // The group has to go inside the root element, hence just before the last closing tag. If the
    // arena could not be read, the tag is not found and insert throws.
    map.insert(map.rfind("</map>"), gifts);
    std::filesystem::copy_file(std::string(TEST_FIXTURES_DIR) + "/game_enemies/tiles.png", folder + "/tiles.png",
                               std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of this statement, so the map is complete on disk
    // before runArenaMap loads it.
    std::ofstream(folder + "/giftarena.tmx") << map;
}

class DropsTest : public testsupport::ArenaTest {
protected:
    void SetUp() override
    {
        useArenaFiles("drops", [](const std::string& folder) {
            writeBoxAnimation(folder);
            writeGiftArena(folder);
        }, nullptr, 11);
        runArenaMap("giftarena.tmx");
        // Needs map_, so it comes after runArenaMap. The manager is given the address of world_,
        // which as a member of the fixture outlives it.
        drops_ = new PropManager(map_, &world_);
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the manager goes before the scene and the map
        // it was built on.
        delete drops_;
        drops_ = nullptr;
        releaseArenaScene();
        forgetArenaFiles();
    }

    // One battle frame: the drops' step, then the engine's (the box animation).
    void frame()
    {
        // The paused-battle test runs the engine's loop without this step to show that the drops
        // then stand still.
        drops_->update(kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
        engine::Clock::advance(kFrame);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) frame();
    }
    bool isLive(const Prop* prop) const
    {
        return drops_->getm_pProps()->indexOfObject(prop) != engine::Array::InvalidIndex;
    }
    int countOfKind(int kind) const
    {
        int n = 0;
        // A match adds true, which counts as 1.
        for (unsigned int i = 0; i < drops_->getm_pProps()->count(); ++i)
            n += static_cast<Prop*>(drops_->getm_pProps()->objectAtIndex(i))->getm_nClass_Id() == kind;
        return n;
    }

    // Owned by the fixture: made in SetUp, deleted in TearDown.
    PropManager* drops_ = nullptr;
    FakeWorld world_;
};

} // namespace dropstest
