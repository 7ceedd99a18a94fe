// ParticleConfig: the emitter settings of a particle plist in the usual designer format
// (maxParticles, emitterType, gravityx, speedVariance, startColorRed, ...), read from its
// dictionary. Angles are in degrees as written; the emitter converts them. Numbers that are
// not finite read as the key's default, the others are clamped to +-1e6.
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <string>

namespace engine {

class Dictionary;

enum class EmitterMode { Gravity = 0, Radius = 1 };

struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1.0f;  // seconds of emission; -1 forever
    EmitterMode mode = EmitterMode::Gravity;

    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;  // degrees counter-clockwise
    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // endSize -1: keep the start size
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;  // degrees clockwise, like node rotation
    float endSpin = 0, endSpinVar = 0;
    Vec2 sourcePosition;  // emission centre in the emitter's space
    Vec2 posVar;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;  // particles turn to their direction of travel

    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;  // maxRadius
    float endRadius = 0, endRadiusVar = 0;      // minRadius; -1: keep the start radius
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees

    // Optional "positionType" (0 free, 1 relative, 2 grouped); -1 when the plist has none.
    int positionType = -1;

    BlendFunc blend;
    std::string textureFileName;
    std::string textureImageData;  // base64 of a PNG, plain or gzip'd / zlib'd

    // Particles born per second: maxParticles / life (0 when life is not positive).
    float emissionRate() const { return life > 0 ? static_cast<float>(maxParticles) / life : 0.0f; }
};

// Fills `config` from a particle dictionary. False, with the reason in `error`, when the
// dictionary cannot describe an emitter (no or a negative particle count, a count beyond
// 100000, an unknown emitter type). A missing texture is not an error: plain squares.
bool readParticleConfig(const Dictionary& dict, ParticleConfig& config, std::string& error);

} // namespace engine
