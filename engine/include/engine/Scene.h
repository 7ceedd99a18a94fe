// Scene: the root of what the director shows. A plain node whose content size is the
// window size, placed by its lower-left corner (anchor (0.5, 0.5), ignored for position).
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    ENGINE_CREATE_FUNC(Scene)

    Scene();
    bool init() override;
};

} // namespace engine
