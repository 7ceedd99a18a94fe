// PreviewApp: what the designer's previewers share. One asset file is shown on the 800 x 480
// design screen through the launcher (a window, or with --out one off-screen PNG), with its
// pictures from the game's resources; the file is read again whenever it changes on disk,
// and one that no longer reads keeps the last picture with the reader's message over it.
// Under the mouse, the content may outline a part and name it (a layout's widgets).
#pragma once

#include "engine/Geometry.h"

#include <string>

namespace engine {
class Node;
} // namespace engine

namespace preview {

// What one previewer shows.
class PreviewContent {
public:
    virtual ~PreviewContent() = default;
    // The node showing `assetName` (autoreleased), or null when it cannot be built; the
    // reader has logged why.
    virtual engine::Node* build(const std::string& assetName) = 0;
    // Drops what caches hold of the file before it is built again.
    virtual void forget(const std::string& /*assetName*/) {}
    // The names of what lies under `designPoint` in `content`, innermost first, one a line,
    // and the world rectangle of the innermost; empty when nothing is there.
    virtual std::string describeAt(engine::Node* /*content*/, const engine::Vec2& /*designPoint*/,
                                   engine::Rect& /*outline*/)
    {
        return std::string();
    }
};

struct PreviewSetup {
    const char* program;         // "layout-preview"
    const char* fileKind;        // "FILE.ExportJson", named in the usage
    const char* folderInAssets;  // "UI/": the asset folder the file lives under
    int defaultFrames;           // frames run before the PNG is written
};

// The whole program: parses FILE [--size WxH] [--out PNG] [--frames N] [--point X,Y], shows the file and
// returns the exit code (0, 1 when the file cannot be shown in a --out run, 2 for bad options).
int previewMain(int argc, char** argv, const PreviewSetup& setup, PreviewContent& content);

// The asset name of `path` under the asset folder `folderInAssets` ("UI/"), and the root
// it is under ("/home/d/Resources/"); false when the path has no such folder.
bool splitAssetPath(const std::string& path, const std::string& folderInAssets, std::string& root,
                    std::string& assetName);

} // namespace preview
