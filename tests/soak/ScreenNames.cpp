/*
 * Reads the live scene tree to tell which screen is showing and where it can be tapped. One
 * recursive walk gathers the class names of visible game layers down to a given depth, the other
 * the centres of enabled widgets and buttons at any depth. Both skip a hidden node together with
 * its children. During a transition they differ: names come from the incoming scene, while the
 * target list stays empty.
 */
#include "ScreenNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "engine/UIWidget.h"
#include "extension/advance/SpriteButton.h"

namespace soak {

namespace {

std::string className(const engine::Node* node)
{
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The string copies the text before the demangler's buffer, which the caller must free, is
    // released. If demangling fails, the mangled name is used.
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// Screens and dialogs are the game's layers; its buttons are layers too but name no screen.
bool isGameLayer(const engine::Node* node, std::string& name)
{
    if (!dynamic_cast<const engine::Layer*>(node) || dynamic_cast<const SpriteButton*>(node)) return false;
    name = className(node);
    return name.compare(0, 8, "engine::") != 0;
}

void collectLayers(const engine::Node* node, int depth, std::vector<std::string>& out)
{
    for (const engine::Node* child : node->getChildren()) {
        if (!child || !child->isVisible()) continue;
        std::string name;
        if (isGameLayer(child, name)) out.push_back(name);
        // Depth counts tree levels, not layers found: at 1 only direct children are examined, and
        // a plain node between two layers uses up a level.
        if (depth > 1) collectLayers(child, depth - 1, out);
    }
}

bool onScreen(const engine::Vec2& p)
{
    return p.x >= 1 && p.x <= 799 && p.y >= 1 && p.y <= 479;
}

void collectTargets(engine::Node* node, std::vector<engine::Vec2>& out)
{
    for (engine::Node* child : node->getChildren()) {
        if (!child || !child->isVisible()) continue;
        if (auto* widget = dynamic_cast<engine::UIWidget*>(child)) {
            if (widget->isTouchEnabled() && widget->isEnabled()) {
                const engine::Size& size = widget->getContentSize();
                const engine::Vec2 centre = widget->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
                if (onScreen(centre)) out.push_back(centre);
            }
        } else if (auto* button = dynamic_cast<SpriteButton*>(child)) {
            if (button->getEnable() && button->getParent()) {
                const engine::Rect box = button->boundingBox();
                // The box is in the parent's coordinates, so the parent converts it; a widget
                // above converts from its own.
                const engine::Vec2 centre = button->getParent()->convertToWorldSpace(
                    engine::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
                if (onScreen(centre)) out.push_back(centre);
            }
        }
        // Children of a disabled control are still visited.
        collectTargets(child, out);
    }
}

} // namespace

engine::Scene* sceneOnShow()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A null scene passes through the cast and is returned as null.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return scene;
}

std::vector<std::string> layerNames(int depth)
{
    std::vector<std::string> names;
    if (engine::Scene* scene = sceneOnShow()) collectLayers(scene, depth, names);
    return names;
}

std::string screenName(int depth)
{
    std::string joined;
    for (const std::string& name : layerNames(depth)) joined += (joined.empty() ? "" : " + ") + name;
    return joined;
}

void collectTapTargets(std::vector<engine::Vec2>& out)
{
    out.clear();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // A fade in progress takes no touches: its scenes are not the ones to aim at.
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return;
    collectTargets(running, out);
}

} // namespace soak
