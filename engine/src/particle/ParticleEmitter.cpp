/*
 * Runs particles in a pool whose living members fill the slots from 0 to count_ - 1. Each update
 * ages and moves them, closes the gaps left by the dead, then gives birth to new ones from an
 * accumulated time budget. Random variation is drawn once at birth and turned into rates per
 * second, so later steps only add rate times dt. init() has to run first, because it sizes the
 * pool that births are written into.
 */
#include "ParticleEmitter.h"

#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Uniform in [-1, 1] from the game's one generator.
float minus1To1()
{
    // A draw of 0 maps to -1 and 2^30 to 0. The largest draw rounds up to 2^31 as a float, so 1
    // itself can occur.
    return static_cast<float>(engine::lrand48()) * (2.0f / 2147483648.0f) - 1.0f;
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

Color4F randomColor(const Color4F& base, const Color4F& var)
{
    // Fixed draw order (r, g, b, a) keeps runs repeatable.
    const float r = clamp01(base.r + var.r * minus1To1());
    const float g = clamp01(base.g + var.g * minus1To1());
    const float b = clamp01(base.b + var.b * minus1To1());
    const float a = clamp01(base.a + var.a * minus1To1());
    return Color4F(r, g, b, a);
}

} // namespace

void ParticleEmitter::init(const ParticleConfig& config)
{
    config_ = config;
    pool_.assign(static_cast<size_t>(std::max(0, config.maxParticles)), Particle{});
    reset();
}

void ParticleEmitter::reset()
{
    count_ = 0;
    emitCounter_ = 0;
    elapsed_ = 0;
    active_ = true;
}

// count_ stays as it is, so update() keeps moving the living. Only reset() sets active_ again.
void ParticleEmitter::stop()
{
    active_ = false;
    emitCounter_ = 0;
}

// Needs count_ below capacity(), which update() checks before each call. Slots are reused, so a
// field belonging to the other mode may hold an old value.
void ParticleEmitter::emit(const Vec2& birth)
{
    Particle& p = pool_[static_cast<size_t>(count_++)];
    const ParticleConfig& c = config_;

    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * minus1To1());
    p.pos = Vec2(c.sourcePosition.x + c.posVar.x * minus1To1(), c.sourcePosition.y + c.posVar.y * minus1To1());
    p.birth = birth;

    const Color4F start = randomColor(c.startColor, c.startColorVar);
    const Color4F end = randomColor(c.endColor, c.endColorVar);
    p.color = start;
    // Rates are per second: alpha going from 1 to 0 over 2 seconds gives -0.5. A lifetime of 0
    // gives rates of 0 instead of a division by zero.
    const float inv = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                           (end.a - start.a) * inv);

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * minus1To1());
    if (c.endSize == -1.0f) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * minus1To1());
        p.deltaSize = (endSize - p.size) * inv;
    }

    p.rotation = c.startSpin + c.startSpinVar * minus1To1();
    const float endSpin = c.endSpin + c.endSpinVar * minus1To1();
    p.deltaRotation = (endSpin - p.rotation) * inv;

    const float angle = (c.angle + c.angleVar * minus1To1()) / kRadiansToDegrees;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * minus1To1();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * minus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * minus1To1();
        // The minus sign turns a counter-clockwise direction into clockwise rotation: straight up,
        // (0, 1), gives -90.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) * kRadiansToDegrees;
    } else {
        p.radius = c.startRadius + c.startRadiusVar * minus1To1();
        if (c.endRadius == -1.0f) {
            p.deltaRadius = 0;
        } else {
            const float endRadius = c.endRadius + c.endRadiusVar * minus1To1();
            p.deltaRadius = (endRadius - p.radius) * inv;
        }
        p.angle = angle;
        // Despite its name this holds radians per second, because step() adds it to an angle in
        // radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * minus1To1()) / kRadiansToDegrees;
        // The radius path is measured from the source; pos is set by the first step.
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius) + c.sourcePosition;
    }
}

void ParticleEmitter::step(Particle& p, float dt) const
{
    if (config_.mode == EmitterMode::Gravity) {
        // Radial pushes away from the source, tangential turns around it.
        Vec2 offset = p.pos - config_.sourcePosition;
        Vec2 radial;
        if (offset.x != 0 || offset.y != 0) radial = offset.getNormalized();
        // The radial direction turned a quarter counter-clockwise: (1, 0) gives (0, 1). It must be
        // taken before radial is scaled by its own acceleration.
        Vec2 tangential(-radial.y, radial.x);
        radial *= p.radialAccel;
        tangential *= p.tangentialAccel;
        // Velocity changes first and the position then uses the new velocity, so acceleration
        // already shows in this step.
        p.dir += (radial + tangential + config_.gravity) * dt;
        p.pos += p.dir * dt;
        if (config_.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) * kRadiansToDegrees;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius) + config_.sourcePosition;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    if (!config_.rotationIsDir) p.rotation += p.deltaRotation * dt;
}

void ParticleEmitter::update(float dt, const Vec2& birth)
{
    // Age first so a particle lives exactly its time; the dead are replaced by the last one.
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            step(p, dt);
            ++i;
        } else {
            // i stays put because the particle moved into this slot has not been aged yet. If the
            // dead one was last, it is copied onto itself and the loop ends.
            p = pool_[static_cast<size_t>(--count_)];
        }
    }

    if (active_) {
        const float rate = config_.emissionRate();
        if (rate > 0) {
            const float interval = 1.0f / rate;
            // This is the whole capacity, not the free part. While the pool is full no time is
            // saved up, so a freed slot does not set off a burst.
            const int capacityLeft = capacity();
            if (count_ < capacityLeft) emitCounter_ += dt;
            // A small tolerance keeps whole-frame rates (60 per second at 60 fps) exact.
            while (count_ < capacityLeft && emitCounter_ >= interval * 0.9999f) {
                emit(birth);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // The comparison is strict: with duration 1 and steps of 0.25, elapsed_ is exactly 1 after
        // four updates and emission stops in the fifth.
        if (config_.duration != -1.0f && config_.duration < elapsed_) stop();
    }
}

} // namespace engine
