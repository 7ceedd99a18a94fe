/*
 * Connects the particle simulation to the node tree and the renderer. Initialisation reads the
 * settings, sizes the emitter and a matching quad array, then loads the texture. While the node is
 * entered, a scheduled update advances the emitter and tells it where new particles are born.
 * Drawing rebuilds one quad per living particle and undoes the emitter's own movement since each
 * birth, unless particles are grouped with the node. Birth points and this correction must use the
 * same space, so both follow positionType_.
 */
#include "engine/ParticleSystem.h"

#include "ParticleConfig.h"
#include "ParticleEmitter.h"
#include "ParticleTexture.h"

#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps before scaling, since colours drift by rate times dt and may leave 0 to 1; the cast would
// wrap around otherwise. 0.5 gives 127.5 and rounds to 128.
uint8_t channel(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Maps a vector (not a point) back through the linear part of a transform.
Vec2 unapplyLinear(const AffineTransform& t, const Vec2& v)
{
    // Inverts the 2x2 part and leaves the translation out: with a = d = 2 and b = c = 0, (10, 4)
    // becomes (5, 2). A node scaled to 0 has no inverse and yields a zero vector instead of
    // dividing by 0.
    const float det = t.a * t.d - t.b * t.c;
    if (det == 0.0f) return Vec2();
    return Vec2((t.d * v.x - t.c * v.y) / det, (-t.b * v.x + t.a * v.y) / det);
}

// Keeps the trailing slash, so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and a bare "fire.plist" gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    // Reached when allocation or initialisation failed; deleting null does nothing. The object has
    // not been autoreleased at this point, so it is deleted exactly once.
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithDictionary(Dictionary* dict, const std::string& textureFolder,
                                                     const std::string& sourceName)
{
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithDictionary(dict, textureFolder, sourceName)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem::ParticleSystem() : emitter_(std::make_unique<ParticleEmitter>()) {}

ParticleSystem::~ParticleSystem()
{
    // Gives back the reference that setTexture() holds.
    safeRelease(texture_);
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    // The dictionary reader logs a missing or unreadable file itself.
    Dictionary* dict = Dictionary::createWithContentsOfFile(plistFile);
    if (!dict) return false;
    return initWithDictionary(dict, folderOf(plistFile), plistFile);
}

bool ParticleSystem::initWithDictionary(Dictionary* dict, const std::string& textureFolder,
                                        const std::string& sourceName)
{
    if (!Node::init()) return false;
    if (!dict) {
        logAt(LogLevel::Error, "ParticleSystem: no particle dictionary for \"%s\"", sourceName.c_str());
        return false;
    }
    ParticleConfig config;
    std::string error;
    if (!readParticleConfig(*dict, config, error)) {
        logAt(LogLevel::Error, "ParticleSystem: \"%s\" is not a particle file (%s)", sourceName.c_str(),
              error.c_str());
        return false;
    }
    emitter_->init(config);
    // draw() indexes quads_ by particle number without a check, so the array must be as long as
    // the emitter's pool.
    quads_.assign(static_cast<size_t>(emitter_->capacity()), Quad{});
    // Has to come before setTexture(), which may replace the blend function to suit the texture;
    // the other way round that choice would be overwritten.
    blendFunc_ = config.blend;
    // A negative value means the dictionary named no position type, and the member's present value
    // stays.
    if (config.positionType >= 0) positionType_ = static_cast<PositionType>(config.positionType);
    setTexture(loadParticleTexture(config, textureFolder, sourceName));
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    retainAssign(texture_, texture);
    // Straight-alpha pictures cannot use the premultiplied pair; blend them the plain way.
    if (texture_ && !texture_->hasPremultipliedAlpha() && blendFunc_ == BlendFunc::alphaPremultiplied()) {
        blendFunc_ = BlendFunc::alphaNonPremultiplied();
    }
}

void ParticleSystem::stopSystem() { emitter_->stop(); }
void ParticleSystem::resetSystem() { emitter_->reset(); }
bool ParticleSystem::isActive() const { return emitter_->isActive(); }
// A system with a capacity of 0 counts as full from the start.
bool ParticleSystem::isFull() const { return emitter_->count() == emitter_->capacity(); }
int ParticleSystem::getParticleCount() const { return emitter_->count(); }
int ParticleSystem::getTotalParticles() const { return emitter_->capacity(); }
float ParticleSystem::getDuration() const { return emitter_->config().duration; }
// Changes the emitter's live settings. The duration is compared on each update while emitting, so
// a value below the elapsed time ends emission at the next one; a stopped system is not started
// again by it.
void ParticleSystem::setDuration(float seconds) { emitter_->config().duration = seconds; }
float ParticleSystem::getEmissionRate() const { return emitter_->config().emissionRate(); }
float ParticleSystem::getElapsed() const { return emitter_->elapsed(); }
const Vec2& ParticleSystem::getGravity() const { return emitter_->config().gravity; }
// Gravity is read in every step, so a change bends the paths of living particles too, not just new
// ones.
void ParticleSystem::setGravity(const Vec2& gravity) { emitter_->config().gravity = gravity; }
const Vec2& ParticleSystem::getSourcePosition() const { return emitter_->config().sourcePosition; }
// In radius mode living particles circle this point and jump along with it. In gravity mode it
// sets where new ones start and the centre of radial and tangential pull.
void ParticleSystem::setSourcePosition(const Vec2& position) { emitter_->config().sourcePosition = position; }
const Vec2& ParticleSystem::getPosVar() const { return emitter_->config().posVar; }
// Read only at birth, so living particles stay where they are.
void ParticleSystem::setPosVar(const Vec2& variance) { emitter_->config().posVar = variance; }

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Priority 1: after ordinary updates, so a parent that moves this frame is where the
    // new particles are born.
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// The node's origin in the space where particles stay behind: world for Free, parent for Relative.
// Grouped particles move with the node, and draw() ignores their birth point, so zero will do.
Vec2 ParticleSystem::birthPoint() const
{
    switch (positionType_) {
    case PositionType::Free:
        return nodeToWorldTransform().apply(Vec2());
    case PositionType::Relative:
        return nodeToParentTransform().apply(Vec2());
    case PositionType::Grouped:
        break;
    }
    return Vec2();
}

void ParticleSystem::update(float dt)
{
    emitter_->update(dt, birthPoint());
    // Waits for the last particle to die, not just for emission to stop, so the effect fades out
    // fully. A system with duration -1 gets here only after stopSystem().
    if (autoRemoveOnFinish_ && !emitter_->isActive() && emitter_->count() == 0 && getParent()) {
        // The scheduler keeps this node alive until update returns.
        removeFromParentAndCleanup(true);
    }
}

// Positions are simulated in the node's own axes and taken to world space here on the CPU, corner
// by corner.
void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const int count = emitter_->count();
    if (count == 0) return;

    // How far the emitter moved since a particle's birth, taken back into its own axes.
    AffineTransform space;  // identity: grouped particles need no correction
    // Must be the space birthPoint() used, or here - p.birth would subtract points from two
    // different spaces.
    if (positionType_ == PositionType::Free) space = nodeToWorld;
    if (positionType_ == PositionType::Relative) space = nodeToParentTransform();
    const Vec2 here = space.apply(Vec2());
    const bool corrects = positionType_ != PositionType::Grouped;

    const bool premultiplied = texture_ && texture_->hasPremultipliedAlpha();
    const Particle* particles = emitter_->particles();
    for (int i = 0; i < count; ++i) {
        const Particle& p = particles[i];
        // Born with the node at (100, 50) and drawn with it at (130, 50), unrotated and unscaled,
        // a particle is shifted by (-30, 0); nodeToWorld then adds 130 and it stays put. Only the
        // origin's movement is undone, so turning or scaling the node still affects living
        // particles.
        const Vec2 centre = corrects ? p.pos - unapplyLinear(space, here - p.birth) : p.pos;
        const float half = p.size * 0.5f;
        // Clockwise spin in a y-up space.
        const float radians = p.rotation / kRadiansToDegrees;
        const float cr = std::cos(radians), sr = std::sin(radians);
        // At 90 degrees cr is 0 and sr is 1, so right becomes (0, -half) and points down, a
        // clockwise quarter turn.
        const Vec2 right(half * cr, -half * sr);
        const Vec2 up(half * sr, half * cr);

        const float alpha = std::clamp(p.color.a, 0.0f, 1.0f);
        // Premultiplied textures need the tint multiplied by alpha as well: red 1 at alpha 0.5 is
        // sent as 128 with alpha 128.
        const float tint = premultiplied ? alpha : 1.0f;
        const Color4B color(channel(p.color.r * tint), channel(p.color.g * tint), channel(p.color.b * tint),
                            channel(alpha));

        Quad& q = quads_[static_cast<size_t>(i)];
        // Texture v is 1 at the bottom corners and 0 at the top ones, the reverse of the y-up
        // positions, so the picture stands upright.
        q.bl = {nodeToWorld.apply(centre - right - up), color, Vec2(0, 1)};
        q.br = {nodeToWorld.apply(centre + right - up), color, Vec2(1, 1)};
        q.tl = {nodeToWorld.apply(centre - right + up), color, Vec2(0, 0)};
        q.tr = {nodeToWorld.apply(centre + right + up), color, Vec2(1, 0)};
    }
    // Quads past count are left from earlier frames and are not handed over.
    renderer.drawQuads(texture_, blendFunc_, quads_.data(), count);
}

} // namespace engine
