// Tools: static helpers shared by the battle and the screens.
#pragma once

namespace engine {
class Node;
} // namespace engine

class Tools {
public:
    // Pause or resume the scheduled updates and actions of a node and of all its descendants.
    static void pauseAllChildren(engine::Node* node);
    static void resumeAllChildren(engine::Node* node);
};
