// particle-preview FILE.plist [--size WxH] [--out PNG] [--frames N]: one particle system
// from its plist, emitting in the middle of the design screen.
#include "PreviewApp.h"

#include "engine/ParticleSystem.h"

namespace {

class ParticleContent : public preview::PreviewContent {
public:
    engine::Node* build(const std::string& assetName) override
    {
        engine::ParticleSystem* particles = engine::ParticleSystem::create(assetName);
        if (particles) particles->setPosition(engine::Vec2(400, 200));
        return particles;
    }
};

} // namespace

int main(int argc, char** argv)
{
    ParticleContent content;
    // Two seconds of emission before the picture.
    return preview::previewMain(argc, argv, {"particle-preview", "FILE.plist", "particle/", 120}, content);
}
