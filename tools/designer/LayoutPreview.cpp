// layout-preview FILE.ExportJson [--size WxH] [--out PNG] [--frames N]: one UI layout with
// its art; the mouse outlines the widget under it and names it with the widgets around it.
#include "PreviewApp.h"

#include "data/GameWorld.h"

#include "engine/SpriteFrameCache.h"
#include "engine/UILayer.h"
#include "engine/UILayoutReader.h"
#include "engine/UIWidget.h"

namespace {

// The world rectangle of a node's content.
engine::Rect worldBox(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The visible widgets whose box holds the point, outermost first.
void widgetsAt(engine::Node* node, const engine::Vec2& point, std::vector<engine::UIWidget*>& found)
{
    if (!node->isVisible()) return;
    auto* widget = dynamic_cast<engine::UIWidget*>(node);
    if (widget && worldBox(widget).containsPoint(point)) found.push_back(widget);
    for (engine::Node* child : node->getChildren()) widgetsAt(child, point, found);
}

class LayoutContent : public preview::PreviewContent {
public:
    engine::Node* build(const std::string& assetName) override
    {
        // Both sides' atlases: a layout's pictures come from the set of the side it is shown
        // on, and no frame name is in both.
        if (!atlasesLoaded_) {
            engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
            for (const auto* set : {&GameWorld::uiAtlasSet(), &GameWorld::gameAtlasSet()})
                for (const std::string& atlas : *set) frames->addSpriteFramesWithFile(atlas + ".plist");
            atlasesLoaded_ = true;
        }
        return engine::UILayer::createWithFile(assetName);
    }

    void forget(const std::string&) override { engine::UILayoutReader::getInstance()->purge(); }

    std::string describeAt(engine::Node* content, const engine::Vec2& point, engine::Rect& outline) override
    {
        std::vector<engine::UIWidget*> found;
        widgetsAt(content, point, found);
        std::string names;
        for (auto it = found.rbegin(); it != found.rend(); ++it) {
            const std::string& name = (*it)->getName();
            names += (names.empty() ? "" : "\n") + (name.empty() ? std::string("(no name)") : name);
        }
        if (!found.empty()) outline = worldBox(found.back());
        return names;
    }

private:
    bool atlasesLoaded_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    LayoutContent content;
    return preview::previewMain(argc, argv, {"layout-preview", "FILE.ExportJson", "UI/", 2}, content);
}
