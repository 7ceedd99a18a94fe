// BlendProtocol: the blend-function interface of drawable nodes (additive flashes, the
// default source-alpha blending), found with dynamic_cast<BlendProtocol*>(node).
#pragma once

#include "engine/Color.h"

namespace engine {

class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;

    virtual void setBlendFunc(const BlendFunc& blendFunc) = 0;
    virtual const BlendFunc& getBlendFunc() const = 0;
};

} // namespace engine
