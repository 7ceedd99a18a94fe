// What animation nodes draw, frame for frame, matches the recorded reference: hero bodies
// with their guns (several clips, mirrored, tinted, half transparent, additive, scaled, one
// on the clips it was made with) and a small file whose modules are turned and flipped
// every way. Every frame's quads (corners, texture coordinates, colours, texture size and
// blend) are compared with the recorded ones within a hundredth of a point, so an engine
// change of float rounding does not count; a few frames are also drawn off screen with the
// software renderer and compared with recorded pictures, allowing a few edge pixels.
// ANIMATION_PICTURES_RECORD=1 rewrites the reference instead of comparing.
#include "AnimationTestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture2D.h"

using namespace animtest;

namespace {

const std::string kReferenceFolder = kFixtures + "pictures/";
const std::string kQuadReference = kReferenceFolder + "hero_quads.txt";
// At 60 steps a second this is four seconds of animation.
constexpr int kFrames = 240;
// The start, two moments shortly after a scripted change (steps 40 and 120) and the last step.
constexpr int kPixelFrames[] = {0, 45, 130, 239};
constexpr float kPointTolerance = 0.01f;
// Texture coordinates run from 0 to 1, so their limit is much smaller than that for points: on a
// texture 1000 pixels wide, 1e-5 is a hundredth of a pixel.
constexpr float kTexCoordTolerance = 1e-5f;
// A pixel counts as different when a channel differs by more than this; at most this share
// of the picture may differ (anti-aliased edges moved by rounding).
constexpr int kChannelTolerance = 24;
// For a picture of 400 by 240 this allows 96000 * 0.002 = 192 pixels.
constexpr double kDifferentPixelShare = 0.002;

// The texture is kept as its size in pixels, because a pointer would mean nothing in a reference
// read by a later run.
struct DrawnQuad {
    int textureWide = 0;
    int textureHigh = 0;
    int blendSrc = 0;
    int blendDst = 0;
    engine::Quad quad;
};
using DrawnFrame = std::vector<DrawnQuad>;

// Keeps every quad of a frame and passes it on to the renderer that draws the pixels.
struct RecordingRenderer : engine::Renderer {
    // May be null when no off-screen renderer could be made. The quads are recorded all the same,
    // and only the pictures are missing.
    engine::Renderer* inner = nullptr;
    DrawnFrame frame;

    // The quads are copied, as the caller's array belongs to the caller and may change after the
    // call. A quad without a texture is recorded with a size of 0 by 0.
    void keep(engine::Texture2D* texture, const engine::BlendFunc& blend, const engine::Quad* q, int count)
    {
        for (int i = 0; i < count; ++i) {
            DrawnQuad d;
            d.textureWide = texture ? texture->getPixelsWide() : 0;
            d.textureHigh = texture ? texture->getPixelsHigh() : 0;
            d.blendSrc = blend.src;
            d.blendDst = blend.dst;
            d.quad = q[i];
            frame.push_back(d);
        }
    }
    void setDesignSize(const engine::Size& d, const engine::Size& p) override
    {
        if (inner) inner->setDesignSize(d, p);
    }
    void beginFrame(const engine::Color4B& c) override
    {
        // Clearing at the start and not at the end leaves the finished frame readable after the
        // main loop returns, until the next frame begins.
        frame.clear();
        if (inner) inner->beginFrame(c);
    }
    void drawQuad(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad& q) override
    {
        keep(t, b, &q, 1);
        if (inner) inner->drawQuad(t, b, q);
    }
    // A batch is recorded quad by quad, so the reference does not say how the quads were grouped
    // into calls. Splitting a batch while keeping the order would still match.
    void drawQuads(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad* q, int count) override
    {
        keep(t, b, q, count);
        if (inner) inner->drawQuads(t, b, q, count);
    }
    void pushClip(const engine::Rect& r) override
    {
        if (inner) inner->pushClip(r);
    }
    void popClip() override
    {
        if (inner) inner->popClip();
    }
    void endFrame() override
    {
        if (inner) inner->endFrame();
    }
    int drawCallsLastFrame() const override { return inner ? inner->drawCallsLastFrame() : 0; }
    bool saveFrameAsPng(const char* path) override { return inner && inner->saveFrameAsPng(path); }
};

// Writing, reading and comparing all go through this one order of corners. Changing it makes
// recorded references unreadable. The index must be 0 to 3, and the pointer is valid as long as
// the quad itself.
const engine::QuadVertex* corners(const engine::Quad& q, int i)
{
    const engine::QuadVertex* all[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    return all[i];
}

// One quad a line: texture size, blend, then per corner x y u v r g b a.
std::string quadLine(const DrawnQuad& d)
{
    std::ostringstream line;
    // Nine significant digits are enough for any float to come back from text with exactly the
    // same value.
    line.precision(9);
    line << d.textureWide << ' ' << d.textureHigh << ' ' << d.blendSrc << ' ' << d.blendDst;
    for (int i = 0; i < 4; ++i) {
        const engine::QuadVertex* v = corners(d.quad, i);
        // The colour channels are bytes, which a stream would print as characters, hence the
        // casts. With 4 numbers in front and 8 for each corner, a line holds 36 numbers.
        line << ' ' << v->position.x << ' ' << v->position.y << ' ' << v->texCoord.x << ' ' << v->texCoord.y << ' '
             << int(v->color.r) << ' ' << int(v->color.g) << ' ' << int(v->color.b) << ' ' << int(v->color.a);
    }
    return line.str();
}

bool parseQuad(const std::string& text, DrawnQuad& d)
{
    std::istringstream line(text);
    line >> d.textureWide >> d.textureHigh >> d.blendSrc >> d.blendDst;
    for (int i = 0; i < 4; ++i) {
        // The cast is allowed because the quad belongs to a parameter that is not const; only the
        // shared helper adds the const.
        engine::QuadVertex* v = const_cast<engine::QuadVertex*>(corners(d.quad, i));
        // Read as int, since extracting into a byte would take a single character instead of a
        // number.
        int r, g, b, a;
        line >> v->position.x >> v->position.y >> v->texCoord.x >> v->texCoord.y >> r >> g >> b >> a;
        v->color = engine::Color4B(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a));
    }
    // One missing or malformed number fails the stream for good, so checking once at the end
    // covers the whole line. The quad may then be half filled and must not be used.
    return !line.fail();
}

// Distinct frames once ("frame <k>" and its quad lines), then the frame shown at every
// step ("steps k0 k1 ...").
void writeQuadReference(const std::vector<DrawnFrame>& steps)
{
    // The complete text of a frame is the key, so two frames count as the same only when every
    // printed digit agrees.
    std::map<std::string, int> known;
    std::ostringstream frames, order;
    order << "steps";
    for (const DrawnFrame& step : steps) {
        std::string text;
        for (const DrawnQuad& d : step) text += quadLine(d) + "\n";
        auto found = known.find(text);
        if (found == known.end()) {
            // The size is taken before the insertion, so numbers run 0, 1, 2 in order of first
            // appearance, which is also the position the reader gives them. Steps that draw A, A,
            // B, A are written as frames 0 and 1 and the line "steps 0 0 1 0".
            found = known.emplace(text, static_cast<int>(known.size())).first;
            frames << "frame " << found->second << "\n" << text;
        }
        order << ' ' << found->second;
    }
    std::ofstream out(kQuadReference);
    out << frames.str() << order.str() << "\n";
    ASSERT_TRUE(out.good()) << kQuadReference;
}

std::vector<DrawnFrame> readQuadReference()
{
    // A file that does not open yields no lines and so an empty result, which the test rejects by
    // its length.
    std::ifstream in(kQuadReference);
    std::vector<DrawnFrame> distinct, steps;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frame ", 0) == 0) {
            distinct.emplace_back();
        } else if (line.rfind("steps", 0) == 0) {
            std::istringstream order(line.substr(5));
            // The frames have to come before this line, as the writer puts them. A number without
            // a frame becomes an empty frame, so later steps keep their places and the mismatch
            // shows at the right step.
            for (size_t k; order >> k;) steps.push_back(k < distinct.size() ? distinct[k] : DrawnFrame());
        } else if (!line.empty() && !distinct.empty()) {
            DrawnQuad d;
            // A line that cannot be read is left out, and the comparison then fails on the number
            // of quads.
            if (parseQuad(line, d)) distinct.back().push_back(d);
        }
    }
    return steps;
}

void expectSameFrame(const DrawnFrame& drawn, const DrawnFrame& expected, int step)
{
    // Equal sizes are required first because the loop uses the same index for both. A failed
    // assertion leaves only this function, so the caller has to check for it.
    ASSERT_EQ(drawn.size(), expected.size()) << "quads of step " << step;
    for (size_t q = 0; q < drawn.size(); ++q) {
        const DrawnQuad& a = drawn[q];
        const DrawnQuad& b = expected[q];
        SCOPED_TRACE("step " + std::to_string(step) + " quad " + std::to_string(q));
        ASSERT_EQ(a.textureWide, b.textureWide);
        ASSERT_EQ(a.textureHigh, b.textureHigh);
        ASSERT_EQ(a.blendSrc, b.blendSrc);
        ASSERT_EQ(a.blendDst, b.blendDst);
        for (int i = 0; i < 4; ++i) {
            const engine::QuadVertex* u = corners(a.quad, i);
            const engine::QuadVertex* v = corners(b.quad, i);
            ASSERT_NEAR(u->position.x, v->position.x, kPointTolerance);
            ASSERT_NEAR(u->position.y, v->position.y, kPointTolerance);
            ASSERT_NEAR(u->texCoord.x, v->texCoord.x, kTexCoordTolerance);
            ASSERT_NEAR(u->texCoord.y, v->texCoord.y, kTexCoordTolerance);
            // Colours are whole numbers and are compared exactly, without a tolerance.
            ASSERT_TRUE(u->color == v->color) << "corner " << i;
        }
    }
}

void expectSamePicture(const std::vector<uint8_t>& rgba, int width, int height, const std::string& file)
{
    engine::Image reference;
    ASSERT_TRUE(reference.initWithImageFile(file)) << file;
    ASSERT_EQ(reference.width, width);
    ASSERT_EQ(reference.height, height);
    // Equal buffer sizes make it valid to index both pictures with one offset below.
    ASSERT_EQ(reference.pixels.size(), rgba.size());
    size_t different = 0;
    for (size_t p = 0; p + 3 < rgba.size(); p += 4) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(int(rgba[p + c]) - int(reference.pixels[p + c])) > kChannelTolerance) {
                ++different;
                // The pixel is counted once, however many of its channels differ.
                break;
            }
        }
    }
    const size_t pixels = rgba.size() / 4;
    EXPECT_LE(different, static_cast<size_t>(kDifferentPixelShare * pixels)) << file;
}

class AnimationPictures : public AnimationTest {
protected:
    MigSpriteNode* hero(engine::Node* parent, engine::Vec2 at, const char* body, const char* gun)
    {
        MigSpriteNode* b = MigSpriteNode::create("hero0.dat", "hero0.plist", "anim/", true, "stand_down", 0.1f);
        MigSpriteNode* g = MigSpriteNode::create("guns0.dat", "guns0.plist", "anim/", true, "jq_up", 0.1f);
        EXPECT_TRUE(b && g);
        b->setPosition(at);
        // As a child the gun takes over the body's place, mirroring and scale, so each pair also
        // tests how nested nodes are drawn.
        b->addChild(g);
        b->runAnimation(body, 0, true);
        g->runAnimation(gun, 0, true);
        parent->addChild(b);
        guns_.push_back(g);
        return b;
    }
    // In order of creation, which the test relies on: 0 goes with the plain body, 1 with the
    // mirrored, 2 with the tinted and 3 with the enlarged one.
    std::vector<MigSpriteNode*> guns_;
};

} // namespace

TEST_F(AnimationPictures, NodesDrawTheRecordedFrames)
{
    // Every way a module can be turned or flipped, in two frames.
    writeAnimation("turns.dat", animation({clip("turns", {frame(3, 0,
                                                                {module("m40x20.png", 0, 0, 0, 90), module("m30x12.png", 30, 5, 1, 0),
                                                                 module("m10x10.png", 50, 40, 2, 180)}),
                                                          frame(2, 0,
                                                                {module("m40x20.png", 10, 10, 0, 270), module("m30x12.png", 0, 30, 2, 90),
                                                                 module("m10x10.png", 5, 5, 1, 270)})})}));

    const char* driverBefore = std::getenv("ENGINE_RENDER_DRIVER");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    std::string driverKept = driverBefore ? driverBefore : "";
    // The software driver is asked for only while the renderer is created. Afterwards the variable
    // gets its old value back, or is removed if it was not set, so other tests see the environment
    // unchanged.
    setenv("ENGINE_RENDER_DRIVER", "software", 1);
    std::unique_ptr<engine::SdlRenderer> pixels = engine::SdlRenderer::createOffscreen(400, 240);
    if (driverBefore) setenv("ENGINE_RENDER_DRIVER", driverKept.c_str(), 1);
    else unsetenv("ENGINE_RENDER_DRIVER");

    RecordingRenderer renderer;
    renderer.inner = pixels.get();
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(&renderer);
    renderer.setDesignSize(engine::Size(400, 240), engine::Size(400, 240));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);

    MigSpriteNode* plain = hero(scene, engine::Vec2(60, 60), "walk_down", "jq_fire_down");
    MigSpriteNode* mirrored = hero(scene, engine::Vec2(160, 60), "walk_zshang2", "rpg_fire_zs2");
    mirrored->setFlipX(true);
    MigSpriteNode* tinted = hero(scene, engine::Vec2(260, 60), "stand_yxia3", "sdq_fire_ys3");
    tinted->setColor(engine::Color3B(255, 90, 40));
    tinted->setOpacity(128);
    guns_[2]->setOpacity(200);
    MigSpriteNode* flash = hero(scene, engine::Vec2(340, 150), "walk_left", "sq_fire_left");
    flash->setScale(1.5f);
    guns_[3]->setBlendFunc(engine::BlendFunc{engine::blend::SRC_ALPHA, engine::blend::ONE});
    // One that keeps the clips it was made with.
    hero(scene, engine::Vec2(220, 170), "stand_down", "jq_up");
    // The frames last 3 and 2 units, so at 0.05 s a unit one pass takes 0.25 s or 15 steps, and
    // both frames appear many times.
    MigSpriteNode* turns = node("turns.dat", nullptr, 0.05f);
    ASSERT_NE(turns, nullptr);
    turns->setPosition(engine::Vec2(40, 200));
    // A turn of 30 degrees takes the corners off the axes, so errors in combining node and module
    // rotation cannot hide.
    turns->setRotation(30.0f);
    scene->addChild(turns);

    const bool record = std::getenv("ANIMATION_PICTURES_RECORD") != nullptr;
    const std::vector<DrawnFrame> expected = record ? std::vector<DrawnFrame>() : readQuadReference();
    // This also guarantees that every step has an entry in the reference when the loop reads it by
    // index.
    ASSERT_TRUE(record || expected.size() == static_cast<size_t>(kFrames)) << "no reference at " << kQuadReference;
    std::vector<DrawnFrame> steps;
    const std::string shots = std::string(BUILD_RESOURCES_DIR) + "/../animation-pictures/";
    std::system(("mkdir -p '" + shots + "'").c_str());
    for (int n = 0; n < kFrames; ++n) {
        // Clip changes, passes that end, mirroring that flips back and forth.
        if (n == 40) plain->runAnimation("stand_left", 2, true);
        // One pass without going back: the gun freezes on its last frame, while the body above
        // plays two passes and then returns to its default clip.
        if (n == 70) guns_[0]->runAnimation("jjq_fire_yx2", 1, false);
        if (n == 100) mirrored->setFlipX(false);
        if (n == 120) guns_[1]->setFlipY(true);
        if (n == 150) tinted->setColor(engine::Color3B(40, 200, 255));
        if (n == 180) flash->runAnimation("walk_yshang1", 1, false);
        // The time step is fixed, and the changes above are made before it, so a change at step n
        // is already visible in the recorded frame n.
        director->mainLoop(1.0f / 60.0f);
        // Copied, because the renderer clears its frame when the next one begins.
        steps.push_back(renderer.frame);
        if (!record) expectSameFrame(renderer.frame, expected[n], n);
        // Stops at the first step that differs; otherwise one fault would be reported again for
        // nearly every later step.
        if (HasFatalFailure()) return;
        for (int p : kPixelFrames) {
            if (p != n || !pixels) continue;
            const std::string name = "frame_" + std::to_string(n) + ".png";
            // For people to look at: build/animation-pictures/.
            pixels->saveFrameAsPng((shots + name).c_str());
            if (record) {
                // While recording, the picture just drawn becomes the reference, and there is
                // nothing to compare it with.
                ASSERT_TRUE(pixels->saveFrameAsPng((kReferenceFolder + name).c_str()));
                continue;
            }
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            ASSERT_TRUE(pixels->readFramePixels(rgba, w, h));
            expectSamePicture(rgba, w, h, kReferenceFolder + name);
        }
    }
    director->setRenderer(nullptr);
    if (record) {
        writeQuadReference(steps);
        // Reported as skipped, so that a recording run does not look like a comparison that
        // passed. Skipping leaves the test at once and therefore comes after the reference is
        // written.
        GTEST_SKIP() << "reference written to " << kReferenceFolder;
    }
    if (!pixels) GTEST_LOG_(INFO) << "no off-screen renderer: the pictures are not compared";
}
