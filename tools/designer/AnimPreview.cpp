// anim-preview FILE.dat|FILE.xml [--size WxH] [--out PNG] [--frames N]: every clip of an
// animation file playing at once in a grid, each named; the mouse names the clip under it.
// The atlas is the plist of the same name beside the file (anim/boy.dat: anim/boy.plist).
#include "PreviewApp.h"

#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigSprite.h"
#include "extension/animation/MigSpriteNode.h"

#include "engine/Color.h"
#include "engine/LabelTTF.h"

#include <algorithm>
#include <cmath>

namespace {

// Passed as the frame time to every node created here, the probe included.
constexpr float kFrameTime = 0.1f;

// Shows all clips of one animation file in a grid that fills 800 x 480. Building the grid also
// records each cell's box and clip name, and the lookup under the mouse uses that record and not
// the nodes, so it describes the latest build.
class AnimContent : public preview::PreviewContent {
public:
    engine::Node* build(const std::string& assetName) override
    {
        // Drops the part up to the first slash, because the directory is passed to create
        // separately: "anim/boy.dat" gives "boy.dat" and the base "boy".
        const std::string file = assetName.substr(assetName.find('/') + 1);
        const std::string base = file.substr(0, file.rfind('.'));
        // This node is not added to the grid; it only supplies the clip count and the names.
        MigSpriteNode* probe =
            MigSpriteNode::create(file.c_str(), (base + ".plist").c_str(), "anim/", false, nullptr, kFrameTime);
        if (!probe || probe->getSpriteCount() == 0) return nullptr;
        const int clips = probe->getSpriteCount();
        // Picks columns so that cells come out roughly square. Twelve clips give the root of 20,
        // about 4.47, so 5 columns and 3 rows of 160 x 160 cells.
        const int columns = static_cast<int>(std::ceil(std::sqrt(clips * 800.0 / 480.0)));
        const int rows = (clips + columns - 1) / columns;
        const float cellW = 800.0f / columns, cellH = 480.0f / rows;
        engine::Node* grid = engine::Node::create();
        cells_.clear();
        for (int i = 0; i < clips; ++i) {
            MigSpriteNode* node =
                MigSpriteNode::create(file.c_str(), (base + ".plist").c_str(), "anim/", false, nullptr, kFrameTime);
            if (!node) continue;
            node->runAnimation(i, 0, false);
            // x is the middle of the cell and y its bottom edge, with the first row at the top. In
            // a 160 x 160 cell the first clip gets (80, 320) and its node stands 48 higher.
            const float x = (i % columns + 0.5f) * cellW, y = 480.0f - (i / columns + 1) * cellH;
            node->setPosition(engine::Vec2(x, y + std::max(20.0f, cellH * 0.3f)));
            // Small cells shrink the actor so a big boss still fits.
            node->setScale(std::min(1.0f, cellH / 110.0f));
            grid->addChild(node, 1);
            const std::string& name = probe->getSpriteChildByIndex(i)->getName();
            if (engine::LabelTTF* label = engine::LabelTTF::create(name, "Arial", 11)) {
                label->setColor(engine::Color3B(230, 230, 230));
                label->setAnchorPoint(engine::Vec2(0.5f, 0));
                label->setPosition(engine::Vec2(x, y + 2));
                grid->addChild(label, 2);
            }
            // Reached only for clips whose node was created, so an empty cell answers no mouse
            // lookup.
            cells_.push_back({engine::Rect(x - cellW / 2, y, cellW, cellH), name});
        }
        return grid;
    }

    // Clears the cache for all animations, whichever asset is named.
    void forget(const std::string&) override { MigAnimationCache::purgeAll(); }

    // Outside every cell the name is empty and the outline is left untouched.
    std::string describeAt(engine::Node*, const engine::Vec2& point, engine::Rect& outline) override
    {
        for (const Cell& cell : cells_) {
            if (!cell.box.containsPoint(point)) continue;
            outline = cell.box;
            return cell.name;
        }
        return std::string();
    }

private:
    struct Cell {
        engine::Rect box;
        std::string name;
    };
    std::vector<Cell> cells_;
};

} // namespace

int main(int argc, char** argv)
{
    AnimContent content;
    return preview::previewMain(argc, argv, {"anim-preview", "FILE.dat", "anim/", 30}, content);
}
