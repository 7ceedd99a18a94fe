/*
 * Turns a particle dictionary into a ParticleConfig in one pass. The particle count and emitter
 * type are checked first and can reject the dictionary; after that nothing fails, and numbers that
 * are absent or not finite take a default. Numeric settings pass through one helper that bounds
 * them, and colours are built from four such reads. Angles and spins stay in degrees, and settings
 * for both emitter modes are read whichever mode is chosen.
 */
#include "ParticleConfig.h"

#include "engine/Dictionary.h"
#include "engine/String.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bounds the memory an input can ask for, since the count later sizes the particle pool and the
// quad array.
constexpr int kMaxParticlesAccepted = 100000;

// Every value stays finite and within +-1e6, so no later step can overflow into NaN.
constexpr float kLargestValue = 1.0e6f;

// Presence is judged by the text's length, so an empty value reads as fallback too. The result is
// dereferenced at once, which relies on valueForKey giving a String even for an absent key.
float number(const Dictionary& dict, const char* key, float fallback = 0.0f)
{
    const String* value = dict.valueForKey(key);
    if (!value->length()) return fallback;
    const float parsed = value->floatValue();
    if (!std::isfinite(parsed)) return fallback;
    return std::clamp(parsed, -kLargestValue, kLargestValue);
}

// Joins prefix and channel, so "startColor" reads "startColorRed" and so on. The joined
// temporaries live until the end of the full expression, which keeps their c_str() valid during
// each call.
Color4F color(const Dictionary& dict, const char* prefix, float fallback)
{
    const std::string base(prefix);
    return Color4F(number(dict, (base + "Red").c_str(), fallback), number(dict, (base + "Green").c_str(), fallback),
                   number(dict, (base + "Blue").c_str(), fallback), number(dict, (base + "Alpha").c_str(), fallback));
}

} // namespace

bool readParticleConfig(const Dictionary& dict, ParticleConfig& config, std::string& error)
{
    // Clears earlier settings before any check, so after a false return config no longer holds
    // what the caller had in it.
    config = ParticleConfig{};
    if (dict.objectForKey("maxParticles") == nullptr) {
        error = "no maxParticles";
        return false;
    }
    const float count = number(dict, "maxParticles");
    // The limit lies below the clamp of 1e6, so a count of 5000000 arrives as 1000000 and is still
    // refused. Fractions are cut: 20.7 gives 20.
    if (!(count >= 0.0f) || count > kMaxParticlesAccepted) {
        error = "maxParticles out of range";
        return false;
    }
    config.maxParticles = static_cast<int>(count);

    const int type = dict.valueForKey("emitterType")->intValue();
    if (type != 0 && type != 1) {
        error = "unknown emitterType " + std::to_string(type);
        return false;
    }
    config.mode = static_cast<EmitterMode>(type);
    config.duration = number(dict, "duration", -1.0f);

    config.life = number(dict, "particleLifespan");
    config.lifeVar = number(dict, "particleLifespanVariance");
    config.angle = number(dict, "angle");
    config.angleVar = number(dict, "angleVariance");
    config.startSize = number(dict, "startParticleSize");
    config.startSizeVar = number(dict, "startParticleSizeVariance");
    // The default is the marker for keeping the start size, so a missing key does not shrink
    // particles to 0.
    config.endSize = number(dict, "finishParticleSize", -1.0f);
    config.endSizeVar = number(dict, "finishParticleSizeVariance");
    config.startColor = color(dict, "startColor", 1.0f);
    config.startColorVar = color(dict, "startColorVariance", 0.0f);
    config.endColor = color(dict, "finishColor", 1.0f);
    config.endColorVar = color(dict, "finishColorVariance", 0.0f);
    config.startSpin = number(dict, "rotationStart");
    config.startSpinVar = number(dict, "rotationStartVariance");
    config.endSpin = number(dict, "rotationEnd");
    config.endSpinVar = number(dict, "rotationEndVariance");
    config.sourcePosition = Vec2(number(dict, "sourcePositionx"), number(dict, "sourcePositiony"));
    config.posVar = Vec2(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));

    config.gravity = Vec2(number(dict, "gravityx"), number(dict, "gravityy"));
    config.speed = number(dict, "speed");
    config.speedVar = number(dict, "speedVariance");
    config.radialAccel = number(dict, "radialAcceleration");
    config.radialAccelVar = number(dict, "radialAccelVariance");
    config.tangentialAccel = number(dict, "tangentialAcceleration");
    config.tangentialAccelVar = number(dict, "tangentialAccelVariance");
    config.rotationIsDir = dict.valueForKey("rotationIsDir")->boolValue();

    // The path runs from the outer radius to the inner one, hence max is the start and min the
    // end.
    config.startRadius = number(dict, "maxRadius");
    config.startRadiusVar = number(dict, "maxRadiusVariance");
    config.endRadius = number(dict, "minRadius");
    config.endRadiusVar = number(dict, "minRadiusVariance");
    config.rotatePerSecond = number(dict, "rotatePerSecond");
    config.rotatePerSecondVar = number(dict, "rotatePerSecondVariance");

    if (dict.objectForKey("positionType")) {
        const int positionType = dict.valueForKey("positionType")->intValue();
        // Any other number is ignored and leaves -1, so the system keeps its own position type.
        if (positionType >= 0 && positionType <= 2) config.positionType = positionType;
    }

    // Going through float loses nothing here: whole numbers up to the clamp of 1e6 are exact in a
    // float.
    config.blend.src = static_cast<int>(number(dict, "blendFuncSource", static_cast<float>(blend::SRC_ALPHA)));
    config.blend.dst =
        static_cast<int>(number(dict, "blendFuncDestination", static_cast<float>(blend::ONE_MINUS_SRC_ALPHA)));

    config.textureFileName = dict.valueForKey("textureFileName")->getString();
    config.textureImageData = dict.valueForKey("textureImageData")->getString();
    return true;
}

} // namespace engine
