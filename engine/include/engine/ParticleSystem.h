// ParticleSystem: a node that emits and draws particles described by a particle plist in
// the usual designer format. The particles come from a fixed pool (no allocation per
// frame), draw as one batch of textured quads, move with the engine's random generator
// (repeatable runs) and step in the node's own update, so pausing the node pauses them.
//
// Position types say where living particles stay when the emitter (or what holds it) moves:
//   Free      particles live in world space: born where the emitter stands in the world,
//             then left behind whatever moves (smoke behind a walking hero).
//   Relative  particles live in the emitter's parent's space: moving the emitter inside its
//             parent leaves them behind, moving the parent carries them along (a rocket's
//             trail stays attached to the rocket it is a child of).
//   Grouped   particles live in the emitter's own space and move with it entirely.
// The type is Free unless the plist has "positionType" (0 free, 1 relative, 2 grouped) or
// setPositionType() says otherwise. Free and Relative correct only for movement of the emitter; its rotation and scale (also
// negative scale) apply to every living particle, as the emitter's axes define the shape
// of the effect. The system has no content size, so its anchor point moves nothing.
//
// Emission: maxParticles / particleLifespan particles per second while active, for
// `duration` seconds (-1: until stopSystem()). With auto-remove on, the system removes
// itself from its parent with clean-up once it has stopped emitting and no particle lives.
#pragma once

#include "engine/BlendProtocol.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Dictionary;
class ParticleEmitter;
struct ParticleConfig;
struct Quad;
class Texture2D;

class ParticleSystem : public Node, public BlendProtocol {
public:
    enum class PositionType { Free, Relative, Grouped };

    // From a particle plist (asset name or absolute path). A missing or damaged file gives
    // null and one log line naming it.
    static ParticleSystem* create(const std::string& plistFile);
    // From a particle dictionary; textures named in it are looked up in `textureFolder`
    // (e.g. "particle/") first, then as given. `sourceName` names it in log lines.
    static ParticleSystem* createWithDictionary(Dictionary* dict, const std::string& textureFolder,
                                                const std::string& sourceName);

    ParticleSystem();
    ~ParticleSystem() override;

    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(Dictionary* dict, const std::string& textureFolder, const std::string& sourceName);

    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Removes every particle and starts emitting from the beginning.
    void resetSystem();
    // Still emitting (duration not over, not stopped).
    bool isActive() const;
    bool isFull() const;
    int getParticleCount() const;
    // Size of the pool: maxParticles.
    int getTotalParticles() const;
    float getDuration() const;
    void setDuration(float seconds);
    float getEmissionRate() const;
    // Seconds since emission began (or was reset).
    float getElapsed() const;
    const Vec2& getGravity() const;
    void setGravity(const Vec2& gravity);
    const Vec2& getSourcePosition() const;
    void setSourcePosition(const Vec2& position);
    const Vec2& getPosVar() const;
    void setPosVar(const Vec2& variance);

    Texture2D* getTexture() const { return texture_; }
    // Retained. Null draws plain squares.
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blendFunc) override { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return blendFunc_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Texture2D* loadTexture(const ParticleConfig& config, const std::string& textureFolder,
                           const std::string& sourceName);
    // Where a new particle is born, in the space its position type lives in.
    Vec2 birthPoint() const;

    std::unique_ptr<ParticleEmitter> emitter_;
    std::vector<Quad> quads_;  // one per pool slot, filled by draw()
    Texture2D* texture_ = nullptr;
    BlendFunc blendFunc_;
    PositionType positionType_ = PositionType::Free;
    bool autoRemoveOnFinish_ = false;
};

// The name the classic engines give the quad-drawing particle system.
using ParticleSystemQuad = ParticleSystem;

} // namespace engine
