// Particle systems from designer plists over fixed 1/60 s frames of the director: emission
// counts and life, auto-remove, pausing, position types, transforms, one draw batch,
// textures from files and embedded data, damaged files, repeatable runs, no allocation.
#include "AllocationCounter.h"

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::ParticleSystem;
using engine::Vec2;

// Drives particle systems built from plist fixtures through the director and checks what they
// draw. The fixture starts a fresh director with a seeded random generator, a recording renderer
// and an empty scene. A test then adds a system, advances a number of equal frames, and reads the
// system's getters or the quads recorded in the last frame. Expected values are worked out in
// frames: after n frames, a particle born on the first has aged n - 1. Tests that need one unusual
// setting load a plist into a dictionary, edit a key and build the system from that.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps what the last frame drew.
class RecordingRenderer : public engine::Renderer {
public:
    // Room for 1024 quads up front, so that recording up to that many does not allocate and
    // disturb the test that counts allocations.
    RecordingRenderer() { quads.reserve(1024); }
    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    // Starts the record afresh, so after mainLoop it holds one frame. clear() keeps the capacity
    // reserved in the constructor. texture and blend are not reset, so they mean something only
    // when calls is above zero.
    void beginFrame(const engine::Color4B&) override
    {
        calls = 0;
        quads.clear();
    }
    // Goes through drawQuads, so a single quad counts as one draw call and lands in the same
    // record.
    void drawQuad(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad& q) override { drawQuads(t, b, &q, 1); }
    void drawQuads(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad* q, int count) override
    {
        ++calls;
        texture = t;
        blend = b;
        // Appended, not replaced: with several systems in the scene, the quads of a frame follow
        // one another in draw order. Tests that read quads.at(0) therefore need their system to be
        // the only one drawing.
        quads.insert(quads.end(), q, q + count);
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return calls; }
    bool saveFrameAsPng(const char*) override { return false; }

    // The mean of the four corners is the particle's position whatever its size or spin. Corners
    // at x = 208, 212, 208 and 212 give 210.
    static Vec2 centre(const engine::Quad& q)
    {
        return Vec2((q.bl.position.x + q.br.position.x + q.tl.position.x + q.tr.position.x) / 4,
                    (q.bl.position.y + q.br.position.y + q.tl.position.y + q.tr.position.y) / 4);
    }

    int calls = 0;
    // Borrowed from the last draw call; the recorder takes no reference.
    engine::Texture2D* texture = nullptr;
    engine::BlendFunc blend;
    std::vector<engine::Quad> quads;
};

// Shared set-up for the tests below. Systems made with add() have two holders, their parent node
// and the kept list, so a test can still question one that has left the tree. The kept references
// are dropped in the destructor, which gtest runs after TearDown.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_FIXTURES_DIR) + "/engine_particle");
        // A fixed seed gives each test the same random sequence, whichever tests ran before it.
        engine::srand48(42);
        Director::purge();
        director = Director::getInstance();
        director->setRenderer(&renderer);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // Spends one frame before the test body, so frame counts in the tests start with the first
        // frame after their own system is added.
        frames(1);
    }
    void TearDown() override
    {
        Director::purge();
        director->setRenderer(nullptr);
        engine::TextureCache::destroyInstance();
        engine::FileUtils::getInstance()->reset();
        engine::setLogToConsole(true);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) director->mainLoop(kFrame);
    }
    // A system added to the running scene (or to `parent`), kept alive by the test too.
    ParticleSystem* add(const char* plist, engine::Node* parent = nullptr)
    {
        ParticleSystem* system = ParticleSystem::create(plist);
        if (!system) return nullptr;
        // The extra reference, balanced in releaseKept(). Without it, a system that removes itself
        // from its parent could be destroyed while the test still holds the pointer.
        system->retain();
        kept.push_back(system);
        (parent ? parent : scene)->addChild(system);
        return system;
    }
    void releaseKept()
    {
        // One release for each retain in add(). Clearing the list afterwards makes a second call
        // harmless.
        for (auto* s : kept) s->release();
        kept.clear();
    }

    RecordingRenderer renderer;
    Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::vector<ParticleSystem*> kept;

public:
    ~ParticleSystemTest() override { releaseKept(); }
};

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifespanEverySecondAndKeepsThePoolFull)
{
    ParticleSystem* system = add("steady.plist");  // 60 particles, 1 s each: 60 per second
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 60);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 60.0f);

    frames(30);
    // One birth per frame at 60 per second. The leeway of one covers rounding in the sum of 1/60 s
    // steps, which can move a birth to the neighbouring frame.
    EXPECT_NEAR(system->getParticleCount(), 30, 1);
    // 58 frames in total, just short of the first deaths at 60, so the count still equals the
    // births.
    frames(28);
    EXPECT_NEAR(system->getParticleCount(), 58, 1);
    // From one second on, as many die as are born: the pool stays (nearly) full.
    for (int second = 0; second < 3; ++second) {
        frames(60);
        // One free slot is tolerated, since a death and the birth that refills the slot need not
        // fall on the same frame.
        EXPECT_GE(system->getParticleCount(), 59);
        EXPECT_LE(system->getParticleCount(), 60);
    }
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifespanAndAutoRemoveCleansUp)
{
    // A parent of its own, so that the child count at the end speaks for this system alone.
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    ParticleSystem* system = add("burst.plist", holder);  // 60 per second for 0.25 s, 0.5 s lives
    ASSERT_NE(system, nullptr);
    system->setAutoRemoveOnFinish(true);

    frames(15);
    EXPECT_NEAR(system->getParticleCount(), 15, 1);
    // 17 frames in total. Emission runs for 0.25 s, or 15 frames, and the clock stops at the 16th,
    // about 0.267 s.
    frames(2);
    EXPECT_FALSE(system->isActive());
    EXPECT_NEAR(system->getElapsed(), 16 * kFrame, 1e-4) << "stopped on the first frame past 0.25 s, counting no further";
    const int emitted = system->getParticleCount();
    EXPECT_NEAR(emitted, 15, 1);

    // The first particle (born on the first frame) has aged 29 frames: all still live.
    frames(13);
    EXPECT_EQ(system->getParticleCount(), emitted) << "nobody dies before living 0.5 s";
    // 38 frames in total: the first particle would now be 37 frames old, about 0.62 s, and must be
    // gone, while those born last are still within their 0.5 s.
    frames(8);
    EXPECT_LT(system->getParticleCount(), emitted);
    EXPECT_EQ(system->getParent(), holder);
    // 48 frames in total, 0.8 s. The last birth is at about 0.267 s at the latest, so the last
    // death is due by about 0.767 s.
    frames(10);
    EXPECT_EQ(system->getParticleCount(), 0);
    // Reading the removed system is valid because add() retained it; the holder has already let
    // go.
    EXPECT_EQ(system->getParent(), nullptr) << "removed once emission ended and no particle lives";
    EXPECT_EQ(holder->getChildrenCount(), 0);
    EXPECT_FALSE(system->isRunning());
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStaysAndCanBeReset)
{
    ParticleSystem* system = add("burst.plist");
    // One second is well past the 0.767 s or so at which the last particle of this burst dies.
    frames(60);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), scene);
    // Restarts a system that has run out: it is active again and emits at the old rate, one
    // particle per frame, without being created or added anew.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    frames(5);
    EXPECT_NEAR(system->getParticleCount(), 5, 1);
}

TEST_F(ParticleSystemTest, PausesWithItsNode)
{
    ParticleSystem* system = add("steady.plist");
    frames(10);
    const int before = system->getParticleCount();
    system->pauseSchedulerAndActions();
    frames(30);
    EXPECT_EQ(system->getParticleCount(), before);
    // At one birth per frame the particle count doubles as a frame count: 10 particles mean about
    // 10/60 s. The 30 paused frames must not show up in the elapsed time either.
    EXPECT_NEAR(system->getElapsed(), before * kFrame, 2 * kFrame);
    system->resumeSchedulerAndActions();
    frames(10);
    // Emission goes on from where it stopped. The paused half second is not made up for, which
    // would give 40 new particles instead of 10.
    EXPECT_NEAR(system->getParticleCount(), before + 10, 1);
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhatCarriesLivingParticles)
{
    // Particles of "steady.plist" do not move by themselves: whatever shifts them comes
    // from the position type. First the emitter moves inside its parent, then the parent.
    const struct {
        ParticleSystem::PositionType type;
        float shiftAfterEmitterMoves;  // of a particle born before the moves
        float shiftAfterParentMoves;
    } cases[] = {
        {ParticleSystem::PositionType::Free, 0, 0},
        {ParticleSystem::PositionType::Relative, 0, 50},
        {ParticleSystem::PositionType::Grouped, 100, 150},
    };
    for (const auto& c : cases) {
        engine::Node* parent = engine::Node::create();
        parent->setPosition(200, 100);
        scene->addChild(parent);
        ParticleSystem* system = add("steady.plist", parent);
        system->setPositionType(c.type);
        system->setPosition(10, 20);
        frames(3);
        // Quad 0 is the oldest particle: nothing dies within these five frames, so the draw order
        // is still the order of birth. Its expected place is the parent's (200, 100) plus the
        // emitter's (10, 20), that is (210, 120).
        const Vec2 born = RecordingRenderer::centre(renderer.quads.at(0));
        EXPECT_NEAR(born.x, 210, 0.01) << static_cast<int>(c.type);
        EXPECT_NEAR(born.y, 120, 0.01);

        // Moves the emitter by 100 within its parent. Grouped particles go along to x = 310, the
        // other two types leave them at 210.
        system->setPosition(110, 20);
        frames(1);
        EXPECT_NEAR(RecordingRenderer::centre(renderer.quads.at(0)).x, 210 + c.shiftAfterEmitterMoves, 0.01)
            << static_cast<int>(c.type);
        // The newest particle is born where the emitter now stands.
        EXPECT_NEAR(RecordingRenderer::centre(renderer.quads.back()).x, 310, 0.01);

        // Moves the parent by 50. Relative particles shift for the first time, to 260; grouped
        // ones have now taken both moves and stand at 360; free ones are still at 210.
        parent->setPosition(250, 100);
        frames(1);
        EXPECT_NEAR(RecordingRenderer::centre(renderer.quads.at(0)).x, 210 + c.shiftAfterParentMoves, 0.01)
            << static_cast<int>(c.type);
        EXPECT_NEAR(RecordingRenderer::centre(renderer.quads.at(0)).y, 120, 0.01);
        // The next case reads quad 0 again, so this emitter must be out of the scene or its
        // particles would be drawn first.
        parent->removeFromParentAndCleanup(true);
    }
}

TEST_F(ParticleSystemTest, APlistMayChooseThePositionType)
{
    const struct {
        const char* value;
        ParticleSystem::PositionType type;
    } cases[] = {{"0", ParticleSystem::PositionType::Free},
                 {"1", ParticleSystem::PositionType::Relative},
                 {"2", ParticleSystem::PositionType::Grouped},
                 {"9", ParticleSystem::PositionType::Free}};
    for (const auto& c : cases) {
        engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile("steady.plist");
        ASSERT_NE(dict, nullptr);
        // Overrides one key in the loaded dictionary. The value is a string, which the system has
        // to turn into a number; "9" names no type and falls back to Free.
        dict->setObject(engine::String::create(c.value), "positionType");
        ParticleSystem* system = ParticleSystem::createWithDictionary(dict, "", "typed");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getPositionType(), c.type) << c.value;
    }
    EXPECT_EQ(ParticleSystem::create("steady.plist")->getPositionType(), ParticleSystem::PositionType::Free);
}

TEST_F(ParticleSystemTest, RotationAndNegativeScaleTurnTheEmission)
{
    // "moving.plist" shoots 60 particles a second along +x at 60 points per second; the
    // first, born on the first frame, has flown 30 frames after 31.
    const struct {
        float rotation, scaleX;
        Vec2 direction;
    } cases[] = {
        {0, 1, {1, 0}},
        {0, -1, {-1, 0}},   // a mirrored emitter (rocket trail) shoots backwards
        {90, 1, {0, -1}},   // clockwise rotation
        {-90, 1, {0, 1}},
        {-90, -1, {0, -1}},  // mirrored first, then turned counter-clockwise
    };
    for (const auto& c : cases) {
        ParticleSystem* system = add("moving.plist");
        system->setPositionType(ParticleSystem::PositionType::Grouped);
        system->setPosition(400, 240);
        system->setRotation(c.rotation);
        system->setScaleX(c.scaleX);
        // An anchor away from the middle must not shift the source: the travel below is still
        // measured from (400, 240).
        system->setAnchorPoint(Vec2(0, 0.5f));
        frames(31);
        const Vec2 first = RecordingRenderer::centre(renderer.quads.at(0));
        const Vec2 travel = first - Vec2(400, 240);
        // 30 frames at 60 points per second are 30 points. The leeway of 1.5 points is a frame and
        // a half of flight.
        EXPECT_NEAR(travel.length(), 30, 1.5) << c.rotation << " " << c.scaleX;
        // Dividing by the length leaves the bare direction, so it can be held to a much tighter
        // limit than the distance.
        EXPECT_NEAR(travel.x / travel.length(), c.direction.x, 1e-3) << c.rotation << " " << c.scaleX;
        EXPECT_NEAR(travel.y / travel.length(), c.direction.y, 1e-3) << c.rotation << " " << c.scaleX;
        system->removeFromParentAndCleanup(true);
    }
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheSourceWhileTheRadiusShrinks)
{
    ParticleSystem* system = add("radius.plist");  // 100 -> 0 over 1 s, 90 degrees per second
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    system->setPosition(400, 240);
    frames(2);
    const Vec2 start = RecordingRenderer::centre(renderer.quads.at(0)) - Vec2(400, 240);
    // After two frames the first particle has aged one: the radius has shrunk by 100/60, to about
    // 98.3, hence the leeway of 2.
    EXPECT_NEAR(start.length(), 100, 2);
    frames(30);
    const Vec2 half = RecordingRenderer::centre(renderer.quads.at(0)) - Vec2(400, 240);
    // Another 30 frames take 50 off the radius, from about 98.3 to 48.3.
    EXPECT_NEAR(half.length(), 50, 2);
    // Half a second at 90 degrees per second: a turn of 45 degrees, counter-clockwise.
    const float turned = std::atan2(start.cross(half), start.dot(half)) * engine::kRadiansToDegrees;
    // The angle between the two offsets, from their cross and dot products, is signed: positive
    // means counter-clockwise, so a turn the wrong way would give -45 and fail.
    EXPECT_NEAR(turned, 45, 2);
}

TEST_F(ParticleSystemTest, AccelerationsPushAlongAndAroundTheSource)
{
    // "steady.plist" edited: particles leave the source along +x at 10 points per second.
    const struct {
        const char* key;
        float value;
        float minX, maxX, minY, maxY;  // where the first particle is after 0.5 s
    } cases[] = {
        {"speed", 10, 4.5f, 5.5f, -0.5f, 0.5f},                    // no acceleration: 5 points
        {"radialAcceleration", 100, 15, 19, -0.5f, 0.5f},          // pushed away: 5 + 12.5
        {"radialAcceleration", -40, -1, 1, -0.5f, 0.5f},           // pulled back to the source
        {"tangentialAcceleration", 100, -4, 5, 5, 14},             // turned counter-clockwise
        {"tangentialAcceleration", -100, -4, 5, -14, -5},          // clockwise
        {"gravityy", -100, 4.5f, 5.5f, -13.5f, -11.5f},            // falling: -12.5
    };
    for (const auto& c : cases) {
        engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile("steady.plist");
        ASSERT_NE(dict, nullptr);
        // Gives the particles a way to go. Radial and tangential pushes are measured along and
        // across the line from the source, which has no direction while a particle sits on the
        // source itself.
        dict->setObject(engine::String::create("10"), "speed");
        // Comes after the speed, so the case's own key has the last word. The distances follow
        // from a * t * t / 2: 100 over 0.5 s adds 12.5 points to the 5 flown, and -40 takes 5
        // away, ending at the source.
        dict->setObject(engine::String::createWithFormat("%g", c.value), c.key);
        ParticleSystem* system = ParticleSystem::createWithDictionary(dict, "", "edited");
        ASSERT_NE(system, nullptr);
        system->setPositionType(ParticleSystem::PositionType::Grouped);
        system->setPosition(400, 240);
        scene->addChild(system);
        // 31 frames make the first particle 30 frames old, the 0.5 s that the table assumes.
        frames(31);
        const Vec2 at = RecordingRenderer::centre(renderer.quads.at(0)) - Vec2(400, 240);
        EXPECT_GE(at.x, c.minX) << c.key << " " << c.value;
        EXPECT_LE(at.x, c.maxX) << c.key << " " << c.value;
        EXPECT_GE(at.y, c.minY) << c.key << " " << c.value;
        EXPECT_LE(at.y, c.maxY) << c.key << " " << c.value;
        system->removeFromParentAndCleanup(true);
    }
}

TEST_F(ParticleSystemTest, SizeSpinAndColourChangeOverEachLife)
{
    engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile("steady.plist");
    ASSERT_NE(dict, nullptr);
    dict->setObject(engine::String::create("12"), "finishParticleSize");  // 4 -> 12
    dict->setObject(engine::String::create("90"), "rotationEnd");         // 0 -> 90 clockwise
    ParticleSystem* system = ParticleSystem::createWithDictionary(dict, "", "edited");
    ASSERT_NE(system, nullptr);
    scene->addChild(system);
    frames(31);  // the first particle is half-way through its second
    const engine::Quad& q = renderer.quads.at(0);
    // The left edge of the quad, from bottom to top. Its length is the particle's size, half-way
    // from 4 to 12, and its direction shows the spin.
    const Vec2 up = q.tl.position - q.bl.position;
    EXPECT_NEAR(up.length(), 8, 0.3);
    // x goes first, so the angle is measured from +y and grows clockwise. An upright edge (0, 8)
    // gives 0, and (5.66, 5.66) gives 45.
    const float degrees = std::atan2(up.x, up.y) * engine::kRadiansToDegrees;  // clockwise from +y
    EXPECT_NEAR(degrees, 45, 1.5);
    EXPECT_NEAR(q.bl.color.a, 128, 4) << "alpha 1 -> 0 over the life";
    EXPECT_EQ(q.bl.color.g, 128);
}

TEST_F(ParticleSystemTest, DrawsEveryParticleInOneBatchWithItsTextureAndBlend)
{
    ParticleSystem* system = add("spread.plist");
    frames(40);
    // Makes sure there are many particles, or a single draw call would prove nothing about
    // batching.
    ASSERT_GT(system->getParticleCount(), 20);
    EXPECT_EQ(renderer.calls, 1);
    EXPECT_EQ(static_cast<int>(renderer.quads.size()), system->getParticleCount());
    ASSERT_NE(renderer.texture, nullptr);
    EXPECT_EQ(renderer.texture->getPixelsWide(), 8);
    // Source alpha with ONE is additive blending: overlapping particles brighten each other.
    EXPECT_EQ(renderer.blend, (engine::BlendFunc{engine::blend::SRC_ALPHA, engine::blend::ONE}));  // as in the plist
    // Colours fade from the start colour towards transparent.
    EXPECT_EQ(renderer.quads[0].bl.color.r, 255);
    EXPECT_EQ(renderer.quads[0].bl.color.g, 128);
    EXPECT_LT(renderer.quads[0].bl.color.a, 255);
}

TEST_F(ParticleSystemTest, EmbeddedPicturesGzipZlibOrPlainBecomeTheTexture)
{
    // The sizes all differ and none is square, so a swapped width and height or a picture taken
    // from another file would show.
    const struct {
        const char* plist;
        int width, height;
    } cases[] = {{"embedded.plist", 4, 2}, {"embedded_plain.plist", 3, 5}, {"embedded_zlib.plist", 6, 1}};
    for (const auto& c : cases) {
        ParticleSystem* system = add(c.plist);
        ASSERT_NE(system, nullptr) << c.plist;
        ASSERT_NE(system->getTexture(), nullptr) << c.plist;
        EXPECT_EQ(system->getTexture()->getPixelsWide(), c.width) << c.plist;
        EXPECT_EQ(system->getTexture()->getPixelsHigh(), c.height) << c.plist;
    }
    // A second system of the same file shares the cached texture.
    EXPECT_EQ(add("embedded.plist")->getTexture(), kept.front()->getTexture());
    // Damaged embedded data: one line naming the plist, plain squares.
    engine::LogCapture log;
    // Damage to the picture does not cost the system: creation succeeds and the texture stays
    // null. The capture above was opened after the good files were loaded, so it counts the
    // messages of this one alone.
    ParticleSystem* broken = add("embedded_broken.plist");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getTexture(), nullptr);
    EXPECT_EQ(log.count("embedded_broken.plist"), 1);
}

TEST_F(ParticleSystemTest, TexturesAreLookedUpBesideThePlistFirst)
{
    // sub/dot.png (2 x 2) beside the plist wins over dot.png (8 x 8) of the search path.
    ParticleSystem* beside = add("sub/beside.plist");
    ASSERT_NE(beside, nullptr);
    ASSERT_NE(beside->getTexture(), nullptr);
    // The width tells which of the two pictures called dot.png was found.
    EXPECT_EQ(beside->getTexture()->getPixelsWide(), 2);
    // Not beside it: the name as written.
    ParticleSystem* fallback = add("sub/fallback.plist");
    ASSERT_NE(fallback, nullptr);
    ASSERT_NE(fallback->getTexture(), nullptr);
    EXPECT_EQ(fallback->getTexture()->getPixelsWide(), 8);
}

TEST_F(ParticleSystemTest, APictureNameThatLeavesTheAssetsIsMissingWithOneLine)
{
    const std::string root = std::string(TEST_FIXTURES_DIR) + "/engine_particle/";
    // A picture that exists outside the search path, so only the rule keeps it out.
    const std::string outside = std::string(TEST_FIXTURES_DIR) + "/engine_render/atlas.png";
    // One lookup: the folder the description came from, the picture it names, and what should come
    // of it. "sub/" with "../dot.png" leads to dot.png, 8 wide; with
    // "../../engine_render/atlas.png" it climbs above the asset folder and must give nothing.
    struct Case {
        const char* what;
        std::string folder;   // of the plist the description came from
        std::string picture;  // its textureFileName
        int width;            // of the picture used; 0: none (plain squares)
    };
    const Case cases[] = {
        {"absolute", "sub/", outside, 0},
        {"climb out", "sub/", "../../engine_render/atlas.png", 0},
        {"climb out of a plist opened by path", root + "sub/", "../../engine_render/atlas.png", 0},
        {"climb that stays inside", "sub/", "../dot.png", 8},
        {"climb that stays inside, opened by path", root + "sub/", "../sub/dot.png", 2},
    };
    for (const Case& c : cases) {
        engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile("steady.plist");
        ASSERT_NE(dict, nullptr);
        dict->setObject(engine::String::create(c.picture), "textureFileName");
        engine::LogCapture log;
        // The folder is where the picture is looked up first; the last argument is the name that
        // log messages use for the description.
        ParticleSystem* system = ParticleSystem::createWithDictionary(dict, c.folder, c.folder + "edited.plist");
        ASSERT_NE(system, nullptr) << c.what;
        if (c.width) {
            ASSERT_NE(system->getTexture(), nullptr) << c.what;
            EXPECT_EQ(system->getTexture()->getPixelsWide(), c.width) << c.what;
            // A climb that ends inside the assets is an ordinary lookup and must pass without a
            // message.
            EXPECT_TRUE(log.lines().empty()) << c.what;
            continue;
        }
        EXPECT_EQ(system->getTexture(), nullptr) << c.what;
        // An assertion that ends the test, because the checks after it index the first line.
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].find(c.folder + "edited.plist"), std::string::npos) << c.what;
        EXPECT_NE(log.lines()[0].find(c.picture), std::string::npos) << c.what;
    }
}

TEST_F(ParticleSystemTest, MissingOrDamagedFilesLogOneLineAndGiveNothing)
{
    const char* cases[] = {"no_such_particles.plist", "damaged.plist", "no_count.plist", "bad_type.plist"};
    for (const char* file : cases) {
        // A new capture for each file, so the count below covers one failed load.
        engine::LogCapture log;
        EXPECT_EQ(ParticleSystem::create(file), nullptr) << file;
        EXPECT_EQ(log.count(file), 1) << file;
    }
    // A plist without a picture still works, drawing plain squares.
    ParticleSystem* plain = add("no_texture.plist");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), nullptr);
    frames(3);
    // The systems that failed above were never added, so this one is alone in the frame. The call
    // count also shows that the null texture below was really drawn with and is not the recorder's
    // initial value.
    EXPECT_EQ(renderer.calls, 1);
    EXPECT_EQ(renderer.texture, nullptr);
    // A named picture that exists nowhere is reported once, naming both files.
    engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile("steady.plist");
    ASSERT_NE(dict, nullptr);
    dict->setObject(engine::String::create("gone.png"), "textureFileName");
    engine::LogCapture log;
    ParticleSystem* lost = ParticleSystem::createWithDictionary(dict, "", "edited.plist");
    ASSERT_NE(lost, nullptr);
    // Unlike a damaged plist, a missing picture is not fatal: the system exists and has no
    // texture.
    EXPECT_EQ(lost->getTexture(), nullptr);
    EXPECT_EQ(log.count("edited.plist"), 1);
    EXPECT_EQ(log.count("gone.png"), 1);
}

TEST_F(ParticleSystemTest, ExtremeValuesNeverCrashOrDrawNonsense)
{
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"particleLifespan", "0"},      {"particleLifespan", "-3"},   {"particleLifespan", "nan"},
        {"particleLifespan", "1e-9"},   {"maxParticles", "0"},        {"maxParticles", "100000"},
        {"speed", "1e30"},              {"startParticleSize", "-50"}, {"startParticleSize", "inf"},
        {"duration", "nan"},            {"duration", "0"},            {"gravityy", "-1e38"},
        {"startColorAlpha", "7"},       {"emitterType", "1"},         {"maxRadius", "nan"},
        {"rotatePerSecond", "1e20"},    {"blendFuncSource", "-1"},    {"textureImageData", "@@@"},
    };
    for (const auto& c : cases) {
        engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile("steady.plist");
        ASSERT_NE(dict, nullptr);
        dict->setObject(engine::String::create(c.value), c.key);
        if (std::string(c.key) == "textureImageData") dict->setObject(engine::String::create(""), "textureFileName");
        ParticleSystem* system = ParticleSystem::createWithDictionary(dict, "", "extreme");
        // Odd values must be coped with, not refused: each of them still yields a system.
        ASSERT_NE(system, nullptr) << c.key << "=" << c.value;
        system->setAutoRemoveOnFinish(true);
        // Some of these systems may finish and remove themselves within the 30 frames; this
        // reference keeps the pointer valid for the checks and the removal below.
        system->retain();
        scene->addChild(system);
        frames(30);
        EXPECT_LE(system->getParticleCount(), system->getTotalParticles());
        for (const engine::Quad& q : renderer.quads) {
            for (const engine::QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                // NaN spreads through sums and products, so a single bad setting would reach the
                // corners. The assertion stops at the first one instead of reporting thousands.
                ASSERT_FALSE(std::isnan(v->position.x) || std::isnan(v->position.y)) << c.key << "=" << c.value;
            }
        }
        // Removal comes before the release, since the release may drop the last reference.
        system->removeFromParentAndCleanup(true);
        system->release();
    }
}

TEST_F(ParticleSystemTest, SameSeedSameParticles)
{
    auto run = [this]() {
        // Seeded before the system is created, so that random numbers drawn from creation onwards
        // repeat too.
        engine::srand48(7);
        ParticleSystem* system = add("spread.plist");
        frames(45);
        // A copy, because the next run's frames overwrite the recorder.
        std::vector<engine::Quad> drawn = renderer.quads;
        // Otherwise the second run would record both systems and use random numbers for both.
        system->removeFromParentAndCleanup(true);
        return drawn;
    };
    const std::vector<engine::Quad> a = run();
    const std::vector<engine::Quad> b = run();
    // Equal sizes make the shared index below valid, and a non-empty result keeps the loop from
    // passing without comparing anything.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, without leeway: the same seed and the same steps must give the same
        // floats.
        EXPECT_EQ(a[i].tr.position, b[i].tr.position) << i;
        EXPECT_EQ(a[i].bl.color, b[i].bl.color) << i;
    }
}

TEST_F(ParticleSystemTest, SteadyFramesAllocateNothing)
{
    ParticleSystem* system = add("spread.plist");
    system->setPositionType(ParticleSystem::PositionType::Relative);
    frames(120);  // pool full, textures uploaded, batches sized
    const uint64_t before = testsupport::allocationCount();
    // One second of births, deaths and drawing. The count covers the whole program, so the
    // recorder and the director loop must not allocate either.
    frames(60);
    EXPECT_EQ(testsupport::allocationCount() - before, 0u);
}

} // namespace
