// What animation nodes draw, frame for frame, matches the recorded reference: hero bodies
// with their guns (several clips, mirrored, tinted, half transparent, additive, scaled) and
// a small file whose modules are turned and flipped every way. Each frame's quads (corners,
// colours, texture coordinates, texture size and blend) are hashed; a few frames are also
// drawn off screen with the software renderer and their pixels hashed.
// ANIMATION_PICTURES_RECORD=1 rewrites the reference instead of comparing; the drawn
// frames are written to build/animation-pictures/.
#include "AnimationTestSupport.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Renderer.h"
#include "engine/SdlRenderer.h"
#include "engine/Texture2D.h"

using namespace animtest;

namespace {

const std::string kReference = kFixtures + "pictures/hero_frames.txt";
constexpr int kFrames = 240;
constexpr int kPixelFrames[] = {0, 45, 130, 239};

struct Hash {
    uint64_t value = 1469598103934665603ull;
    void add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { add(&v, sizeof v); }
};

// Hashes every quad of a frame and passes it on to the renderer that draws the pixels.
struct HashingRenderer : engine::Renderer {
    engine::Renderer* inner = nullptr;
    Hash frame;
    int quads = 0;

    void addVertex(const engine::QuadVertex& v)
    {
        frame.add(v.position.x);
        frame.add(v.position.y);
        frame.add(v.texCoord.x);
        frame.add(v.texCoord.y);
        const uint8_t rgba[4] = {v.color.r, v.color.g, v.color.b, v.color.a};
        frame.add(rgba, 4);
    }
    void addQuads(engine::Texture2D* texture, const engine::BlendFunc& blend, const engine::Quad* q, int count)
    {
        const int size[2] = {texture ? texture->getPixelsWide() : 0, texture ? texture->getPixelsHigh() : 0};
        frame.add(size, sizeof size);
        frame.add(blend.src);
        frame.add(blend.dst);
        for (int i = 0; i < count; ++i) {
            for (const engine::QuadVertex* v : {&q[i].bl, &q[i].br, &q[i].tl, &q[i].tr}) addVertex(*v);
        }
        quads += count;
    }
    void setDesignSize(const engine::Size& d, const engine::Size& p) override
    {
        if (inner) inner->setDesignSize(d, p);
    }
    void beginFrame(const engine::Color4B& c) override
    {
        frame = Hash();
        quads = 0;
        if (inner) inner->beginFrame(c);
    }
    void drawQuad(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad& q) override
    {
        addQuads(t, b, &q, 1);
        if (inner) inner->drawQuad(t, b, q);
    }
    void drawQuads(engine::Texture2D* t, const engine::BlendFunc& b, const engine::Quad* q, int count) override
    {
        addQuads(t, b, q, count);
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

std::string hex(uint64_t v)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

class AnimationPictures : public AnimationTest {
protected:
    MigSpriteNode* hero(engine::Node* parent, engine::Vec2 at, const char* body, const char* gun)
    {
        MigSpriteNode* b = MigSpriteNode::create("hero0.dat", "hero0.plist", "anim/", true, "stand_down", 0.1f);
        MigSpriteNode* g = MigSpriteNode::create("guns0.dat", "guns0.plist", "anim/", true, "jq_up", 0.1f);
        EXPECT_TRUE(b && g);
        b->setPosition(at);
        b->addChild(g);
        b->runAnimation(body, 0, true);
        g->runAnimation(gun, 0, true);
        parent->addChild(b);
        guns_.push_back(g);
        return b;
    }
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
    std::string driverKept = driverBefore ? driverBefore : "";
    setenv("ENGINE_RENDER_DRIVER", "software", 1);
    std::unique_ptr<engine::SdlRenderer> pixels = engine::SdlRenderer::createOffscreen(400, 240);
    if (driverBefore) setenv("ENGINE_RENDER_DRIVER", driverKept.c_str(), 1);
    else unsetenv("ENGINE_RENDER_DRIVER");

    HashingRenderer renderer;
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
    MigSpriteNode* turns = node("turns.dat", nullptr, 0.05f);
    ASSERT_NE(turns, nullptr);
    turns->setPosition(engine::Vec2(40, 200));
    turns->setRotation(30.0f);
    scene->addChild(turns);

    std::vector<std::string> lines;
    for (int n = 0; n < kFrames; ++n) {
        // Clip changes, passes that end, mirroring that flips back and forth.
        if (n == 40) plain->runAnimation("stand_left", 2, true);
        if (n == 70) guns_[0]->runAnimation("jjq_fire_yx2", 1, false);
        if (n == 100) mirrored->setFlipX(false);
        if (n == 120) guns_[1]->setFlipY(true);
        if (n == 150) tinted->setColor(engine::Color3B(40, 200, 255));
        if (n == 180) flash->runAnimation("walk_yshang1", 1, false);
        director->mainLoop(1.0f / 60.0f);
        lines.push_back("quads " + std::to_string(n) + " " + std::to_string(renderer.quads) + " " + hex(renderer.frame.value));
        for (int p : kPixelFrames) {
            if (p != n || !pixels) continue;
            std::vector<uint8_t> rgba;
            int w = 0, h = 0;
            ASSERT_TRUE(pixels->readFramePixels(rgba, w, h));
            Hash image;
            image.add(rgba.data(), rgba.size());
            lines.push_back("pixels " + std::to_string(n) + " " + hex(image.value));
            // For people to look at: build/animation-pictures/frame_<n>.png.
            std::string folder = std::string(BUILD_RESOURCES_DIR) + "/../animation-pictures/";
            std::system(("mkdir -p '" + folder + "'").c_str());
            pixels->saveFrameAsPng((folder + "frame_" + std::to_string(n) + ".png").c_str());
        }
    }
    director->setRenderer(nullptr);

    if (std::getenv("ANIMATION_PICTURES_RECORD")) {
        std::ofstream out(kReference);
        for (const std::string& line : lines) out << line << "\n";
        ASSERT_TRUE(out.good()) << kReference;
        GTEST_SKIP() << "reference written to " << kReference;
    }
    std::ifstream in(kReference);
    ASSERT_TRUE(in.good()) << "no reference at " << kReference;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) expected.push_back(line);
    if (!pixels) {
        GTEST_LOG_(INFO) << "no off-screen renderer: the pixel hashes are not compared";
        std::vector<std::string> quadLines;
        for (const std::string& line : expected)
            if (line.rfind("quads ", 0) == 0) quadLines.push_back(line);
        expected.swap(quadLines);
    }
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
}
