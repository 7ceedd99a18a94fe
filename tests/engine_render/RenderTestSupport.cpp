// The off-screen renderer shared by the drawing tests of this program.
#include "RenderTestSupport.h"

#include <cstdlib>
#include <memory>

namespace render_test {

engine::SdlRenderer& offscreen()
{
    static std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(160, 96);
    if (!renderer) {
        ADD_FAILURE() << "no off-screen renderer";
        std::abort();
    }
    return *renderer;
}

} // namespace render_test
