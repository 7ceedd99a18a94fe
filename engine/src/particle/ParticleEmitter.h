// ParticleEmitter: the simulation behind a particle system: a fixed pool of particles
// (allocated once), emission at maxParticles / lifespan per second, gravity and radius
// motion, colour, size and spin over each particle's life. Knows nothing of nodes:
// the system hands in where the emitter stands for new particles.
#pragma once

#include "ParticleConfig.h"

#include <vector>

namespace engine {

struct Particle {
    Vec2 pos;    // gravity: offset from the birth point; radius: offset from the source
    Vec2 birth;  // where the emitter stood at birth, in the system's position-type space
    Color4F color;
    Color4F deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees clockwise
    float timeToLive = 0;

    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (radians).
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
public:
    void init(const ParticleConfig& config);

    // One step: ages and moves the living particles (the dead leave the pool), then emits
    // what the rate asks for with `birth` as their birth point, then counts down the
    // emission's duration.
    void update(float dt, const Vec2& birth);

    // Stops emitting; living particles go on until their life ends.
    void stop();
    // Empties the pool and starts emitting again from the beginning.
    void reset();

    bool isActive() const { return active_; }
    int count() const { return count_; }
    int capacity() const { return static_cast<int>(pool_.size()); }
    float elapsed() const { return elapsed_; }
    const Particle* particles() const { return pool_.data(); }
    const ParticleConfig& config() const { return config_; }
    ParticleConfig& config() { return config_; }

private:
    void emit(const Vec2& birth);
    void step(Particle& p, float dt) const;

    ParticleConfig config_;
    std::vector<Particle> pool_;  // sized once to maxParticles
    int count_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
};

} // namespace engine
