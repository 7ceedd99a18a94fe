/*
 * Puts one self-contained scene on screen without image files: its textures are computed pixel by
 * pixel and its particle settings are built in code. The application object sets the 800 x 480
 * design size and hands the director a scene holding a single layer. That layer builds its
 * children once in init, then turns the ring on each update and moves the fountain to wherever a
 * touch begins or goes. The factory function at the end is a weak symbol, so a normal definition
 * elsewhere in the link takes its place.
 */
#include "ShowcaseApplication.h"

#include "launcher/GameFactory.h"

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"

#include <cmath>
#include <vector>

namespace launcher {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

// A white disc of `size` pixels; `soft` fades it from the centre (particles).
engine::Texture2D* makeDisc(int size, bool soft)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    const float radius = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the disc's centre, measured in radii: 0 in the
            // middle, 1 on the rim, about 1.4 in the corners.
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            // For a hard disc, (1 - d) * radius is the distance to the rim in pixels, so alpha
            // falls from 1 to 0 over the last pixel and smooths the edge. The lower limit of 0
            // keeps the corners from giving a negative alpha, which could not be converted to a
            // byte.
            float alpha = soft ? std::max(0.0f, 1.0f - d) : std::clamp((1.0f - d) * radius, 0.0f, 1.0f);
            // Squaring draws the glow in towards the centre: halfway out, 0.5 becomes 0.25, stored
            // as 63 of 255.
            if (soft) alpha *= alpha;
            // A darker rim gives the hard discs an outline.
            const uint8_t shade = (!soft && d > 0.82f) ? 90 : 255;
            uint8_t* p = &pixels[static_cast<size_t>((y * size + x) * 4)];
            p[0] = p[1] = p[2] = shade;
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    }
    return engine::Texture2D::createWithRGBA(pixels.data(), size, size, false);
}

engine::Dictionary* fountainDescription()
{
    auto* dict = engine::Dictionary::create();
    // Values are stored as text, the form a dictionary read from a property list would have.
    auto set = [dict](const char* key, float value) { dict->setObject(engine::String::createWithFormat("%g", value), key); };
    set("maxParticles", 160);
    set("duration", -1);
    set("emitterType", 0);
    set("particleLifespan", 1.6f);
    set("particleLifespanVariance", 0.4f);
    set("angle", 90);
    set("angleVariance", 24);
    set("speed", 190);
    set("speedVariance", 40);
    set("gravityy", -220);
    set("startParticleSize", 26);
    set("startParticleSizeVariance", 8);
    set("finishParticleSize", 6);
    set("startColorRed", 1.0f);
    set("startColorGreen", 0.62f);
    set("startColorBlue", 0.2f);
    set("startColorAlpha", 0.9f);
    set("finishColorRed", 1.0f);
    set("finishColorGreen", 0.25f);
    set("finishColorBlue", 0.1f);
    set("finishColorAlpha", 0.0f);
    set("sourcePositionVariancex", 6);
    set("blendFuncSource", 770);  // source alpha
    set("blendFuncDestination", 1);  // one: additive glow
    // With these figures a typical particle climbs 190 * 190 / (2 * 220), about 82 points, in 0.86
    // s, then falls back and ends its 1.6 s life about 22 points above the source.
    return dict;
}

class ShowcaseLayer : public engine::LayerColor {
public:
    ENGINE_CREATE_FUNC(ShowcaseLayer)

    bool init() override
    {
        if (!initWithColor(Color4B(34, 40, 52, 255))) return false;

        // A warm panel with a lighter inset: plain colour quads.
        auto* panel = engine::LayerColor::create(Color4B(222, 120, 38, 255), 540, 64);
        // 130 points stay free on both sides (130 + 540 + 130 = 800). The inset, 12 smaller each
        // way and placed at (6, 6), leaves an even border of 6.
        panel->setPosition(130, 24);
        addChild(panel);
        auto* inset = engine::LayerColor::create(Color4B(52, 60, 76, 255), 528, 52);
        inset->setPosition(6, 6);
        panel->addChild(inset);

        if (auto* title = engine::LabelTTF::create("Ashgrove Siege", "Arial", 44)) {
            title->setPosition(400, 420);
            title->setColor(Color3B(255, 178, 64));
            addChild(title);
        }
        if (auto* hint = engine::LabelTTF::create("Engine showcase - click or touch to move the sparks", "Arial", 18)) {
            // 56 is the panel's middle height: 24 + 64 / 2.
            hint->setPosition(400, 56);
            addChild(hint);
        }

        // A turning ring of outlined discs in the game's coin and diamond colours.
        ring_ = engine::Node::create();
        // The discs are placed relative to this empty node, so turning it alone carries all ten
        // round the point (400, 230).
        ring_->setPosition(400, 230);
        addChild(ring_);
        engine::Texture2D* disc = makeDisc(48, false);
        const Color3B tints[2] = {Color3B(255, 204, 64), Color3B(64, 224, 240)};
        for (int i = 0; i < 10; ++i) {
            auto* sprite = engine::Sprite::createWithTexture(disc);
            // One tenth of a full circle in radians (2 pi / 10), so the ten discs close the ring
            // evenly.
            const float angle = i * 0.6283185f;
            sprite->setPosition(std::cos(angle) * 130, std::sin(angle) * 130);
            sprite->setColor(tints[i % 2]);
            sprite->setScale(i % 2 ? 0.8f : 1.0f);
            ring_->addChild(sprite);
        }

        fountain_ = engine::ParticleSystem::createWithDictionary(fountainDescription(), "", "showcase fountain");
        // Without a fountain the rest of the scene still runs; moveFountain makes the same check.
        if (fountain_) {
            fountain_->setTexture(makeDisc(32, true));
            fountain_->setPosition(400, 150);
            addChild(fountain_, 1);
        }

        setTouchEnabled(true);
        // Comes after ring_ is set, because update uses it without a null check.
        scheduleUpdate();
        return true;
    }

    // Scaling by dt makes the speed independent of the frame rate: a step of 1/60 s adds about
    // 0.67.
    void update(float dt) override { ring_->setRotation(ring_->getRotation() + 40.0f * dt); }

    bool ccTouchBegan(engine::Touch* touch, engine::Event*) override
    {
        // Moving on the first contact lets a plain click, with no drag, place the fountain too.
        moveFountain(touch);
        return true;
    }
    void ccTouchMoved(engine::Touch* touch, engine::Event*) override { moveFountain(touch); }

private:
    void moveFountain(engine::Touch* touch)
    {
        if (fountain_) fountain_->setPosition(convertTouchToNodeSpace(touch));
    }

    // Both pointers are set in init and refer to children of this layer; fountain_ stays null when
    // the particle system cannot be created.
    engine::Node* ring_ = nullptr;
    engine::ParticleSystem* fountain_ = nullptr;
};

} // namespace

bool ShowcaseApplication::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    // The layer's positions are fixed numbers for an 800 x 480 area, so this size must change
    // together with them.
    director->setDesignResolutionSize(800, 480);
    director->setAnimationInterval(1.0 / 60.0);
    auto* scene = engine::Scene::create();
    scene->addChild(ShowcaseLayer::create());
    director->runWithScene(scene);
    return true;
}

void ShowcaseApplication::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
}

void ShowcaseApplication::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
}

} // namespace launcher

// The game library's definition replaces this one (see GameFactory.h).
__attribute__((weak)) engine::Application* createGameApplication()
{
    // Handed over as a plain pointer; nothing here keeps or deletes the object.
    return new launcher::ShowcaseApplication();
}
