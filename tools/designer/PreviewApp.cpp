/*
 * Runs a previewer from command line to exit code. previewMain parses the options, splits the
 * file's path into a resource root and an asset name, and hands a PreviewApplication to the
 * launcher. The application puts that root first in the search paths and starts a PreviewScene,
 * which builds the content's node, polls the file's time to rebuild it, and passes what lies under
 * the pointer to an Outline. A held --point lives in file-level variables, so it must be set
 * before the launcher runs. The result of the first build comes back through a bool reference.
 */
#include "PreviewApp.h"

#include "launcher/AssetFileCheck.h"
#include "launcher/Launcher.h"

#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace preview {
namespace {

namespace fs = std::filesystem;

// Any error gives -1, and the result is only compared for equality. A deleted file therefore
// counts as one change, and its return as another.
int64_t modifiedTime(const std::string& path)
{
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    return error ? -1 : static_cast<int64_t>(time.time_since_epoch().count());
}

// --point X,Y: a pointer held still there (pictures of one widget's outline).
bool pointGiven = false;
engine::Vec2 givenPoint;

// Where the mouse is on the design screen, when it is over the window.
bool mouseDesignPoint(engine::Vec2& point)
{
    // A held point is answered before SDL is asked anything, so it works with no window or mouse.
    if (pointGiven) {
        point = givenPoint;
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_Window* window = SDL_GetMouseFocus();
    if (!window) return false;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(window, &w, &h);
    // Guards the divisions below against a window without area.
    if (w <= 0 || h <= 0) return false;
    const engine::Size design = engine::Director::getInstance()->getDesignResolutionSize();
    // Mouse and window size share SDL's window units, so only their ratio counts; y is flipped
    // because SDL counts down and the design screen up. In a 1600x960 window the mouse at (400,
    // 240) becomes (200, 360).
    point = engine::Vec2(x * design.width / w, (1.0f - static_cast<float>(y) / h) * design.height);
    return true;
}

// Four thin bars round a rectangle and a caption beside it.
class Outline {
public:
    // Must run once before show(), which uses these pointers unchecked. The parent holds the
    // nodes. The bars sit just under the caption, and both stay under the scene's message at
    // INT_MAX.
    void attach(engine::Node* parent)
    {
        for (auto*& bar : bars_) {
            bar = engine::LayerColor::create(engine::Color4B(255, 60, 200, 255), 1, 1);
            parent->addChild(bar, INT_MAX - 2);
        }
        caption_ = engine::LabelTTF::create("", "Arial", 13);
        caption_->setColor(engine::Color3B(255, 150, 230));
        caption_->setAnchorPoint(engine::Vec2(0, 0));
        parent->addChild(caption_, INT_MAX - 1);
        // The names stay readable over any picture.
        captionBacking_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 190));
        // As a child, the backing moves and hides with the caption, so show() places it in the
        // caption's own coordinates.
        caption_->addChild(captionBacking_, -1);
        show(engine::Rect(), "");
    }

    // Empty names hide everything, whatever the rectangle holds.
    void show(const engine::Rect& r, const std::string& names)
    {
        const bool on = !names.empty();
        const float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
        // Bottom, top, left and right bars, one point thick and inside the box: for a 200x30 box
        // at (100, 50) the top bar lies at y 79 and the right one at x 299.
        const engine::Rect pieces[4] = {{x, y, w, 1}, {x, y + h - 1, w, 1}, {x, y, 1, h}, {x + w - 1, y, 1, h}};
        for (int i = 0; i < 4; ++i) {
            bars_[i]->setVisible(on);
            bars_[i]->setPosition(pieces[i].origin);
            bars_[i]->setContentSize(pieces[i].size);
        }
        caption_->setVisible(on);
        caption_->setString(names);
        // Measured after setString, so the backing and the placement below fit the new text.
        const engine::Size text = caption_->getContentSize();
        captionBacking_->setPosition(engine::Vec2(-3, -2));
        captionBacking_->setContentSize(engine::Size(text.width + 6, text.height + 4));
        // Above the box, or below it where the box reaches the top of the screen.
        const float above = y + h + 3, below = y - text.height - 3;
        // Keeps the text between x 3 and 797: 100 wide beside a box at x 750, it starts at 697.
        // With a height of 15 and a box from y 440 to 470, above would end at 488, past 477, so it
        // goes to 422. If below would drop under 3, above is used anyway.
        caption_->setPosition(engine::Vec2(std::max(3.0f, std::min(x + 2, 797.0f - text.width)),
                                           above + text.height <= 477.0f || below < 3.0f ? above : below));
    }

private:
    engine::LayerColor* bars_[4] = {};
    engine::LabelTTF* caption_ = nullptr;
    engine::LayerColor* captionBacking_ = nullptr;
};

// Shows one asset file and follows its changes. contentNode_ is null until a build first succeeds
// and is only ever replaced by another built node, so a broken save leaves the last good one in
// place.
class PreviewScene : public engine::Scene {
public:
    PreviewScene(const std::string& fullPath, const std::string& assetName, PreviewContent& content)
        : fullPath_(fullPath), assetName_(assetName), content_(content)
    {
    }

    // The message label and the outline must exist before rebuild(), which may write a complaint
    // at once. The draw order runs from the background at INT_MIN through the content at 0 to the
    // message at INT_MAX.
    bool init() override
    {
        if (!engine::Scene::init()) return false;
        addChild(engine::LayerColor::create(engine::Color4B(40, 44, 52, 255)), INT_MIN);
        message_ = engine::LabelTTF::create("", "Arial", 14, engine::Size(780, 0), engine::TextHAlignment::Left);
        message_->setColor(engine::Color3B(255, 220, 80));
        // Anchored at its top left, so a long message wraps and grows downwards from y 470.
        message_->setAnchorPoint(engine::Vec2(0, 1));
        message_->setPosition(engine::Vec2(10, 470));
        addChild(message_, INT_MAX);
        outline_.attach(this);
        rebuild();
        scheduleUpdate();
        return true;
    }

    bool shown() const { return contentNode_ != nullptr; }

    void update(float dt) override
    {
        sincePoll_ += dt;
        if (sincePoll_ >= 1.0f) {
            sincePoll_ = 0.0f;
            // Tests for a different time, not a later one, so putting an older copy in place also
            // reloads.
            if (modifiedTime(fullPath_) != modified_) rebuild();
        }
        engine::Vec2 mouse;
        engine::Rect box;
        // describeAt runs only with both a node and a pointer; otherwise the empty names hide the
        // outline.
        const std::string names =
            contentNode_ && mouseDesignPoint(mouse) ? content_.describeAt(contentNode_, mouse, box) : std::string();
        outline_.show(box, names);
    }

private:
    void rebuild()
    {
        // Taken before the file is read, so a save during the read still differs at the next poll.
        // It is stored even when the build fails, so a broken file is not read again each second.
        modified_ = modifiedTime(fullPath_);
        const launcher::AssetKind kind = launcher::assetKindOf(assetName_);
        launcher::AssetCheck check;
        check.ok = true;
        // A kind the checker does not know skips the check and goes straight to build().
        if (kind != launcher::AssetKind::None) check = launcher::checkAssetFile(fullPath_, assetName_, kind);
        engine::Node* built = nullptr;
        if (check.ok) {
            // Caches are dropped only once the file has passed the check, and before build(),
            // which could otherwise return the old content.
            content_.forget(assetName_);
            built = content_.build(assetName_);
            if (!built) check.message = assetName_ + " cannot be shown (see the log)";
        }
        if (!built) {
            // The last picture that could be built stays, with the complaint over it.
            message_->setString(assetName_ + ": " + check.message);
            engine::logAt(engine::LogLevel::Warning, "%s: %s", assetName_.c_str(), check.message.c_str());
            return;
        }
        message_->setString("");
        // The old node goes only when its replacement is in hand.
        if (contentNode_) contentNode_->removeFromParent();
        contentNode_ = built;
        addChild(built, 0);
        engine::log("Preview: %s shown", assetName_.c_str());
    }

    std::string fullPath_, assetName_;
    PreviewContent& content_;
    engine::Node* contentNode_ = nullptr;  // a child while shown
    engine::LabelTTF* message_ = nullptr;
    Outline outline_;
    int64_t modified_ = -1;
    float sincePoll_ = 0.0f;
};

// Keeps references to the content and to previewMain's flag, so both must outlive the run.
class PreviewApplication : public engine::Application {
public:
    PreviewApplication(std::string root, std::string fullPath, std::string assetName, PreviewContent& content,
                       bool& shownAtStart)
        : root_(std::move(root)), fullPath_(std::move(fullPath)), assetName_(std::move(assetName)), content_(content),
          shownAtStart_(shownAtStart)
    {
    }

    bool applicationDidFinishLaunching() override
    {
        // The file's own resource folder first: a designer may preview a copy outside the checkout.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = {root_};
        // The folders already set follow, for art the file's own folder lacks.
        for (const std::string& path : files->getSearchPaths()) paths.push_back(path);
        files->setSearchPaths(paths);
        engine::Director* director = engine::Director::getInstance();
        // The outline and message positions above are written for this size (797, 477, 470, 780);
        // change them together.
        director->setDesignResolutionSize(800, 480);
        auto* scene = new PreviewScene(fullPath_, assetName_, content_);
        if (!scene->init()) {
            delete scene;
            return false;
        }
        // Handed to the pool only after init() succeeded, since the failure path above deletes the
        // scene itself.
        scene->autorelease();
        // Records the first build only; later reloads do not touch the flag.
        shownAtStart_ = scene->shown();
        director->runWithScene(scene);
        return true;
    }

private:
    std::string root_, fullPath_, assetName_;
    PreviewContent& content_;
    bool& shownAtStart_;
};

std::string usage(const PreviewSetup& setup)
{
    return std::string("Usage: ") + setup.program + " " + setup.fileKind +
           " [--size WxH] [--out PNG] [--frames N] [--point X,Y]\n"
           "  shows the file on the 800 x 480 design screen with the game's art, and again\n"
           "  whenever it changes on disk; the mouse outlines and names what lies under it.\n"
           "  --size WxH   window (or picture) size in pixels, default 800x480\n"
           "  --out PNG    no window: write the picture after N frames and exit (with\n"
           "               SDL_VIDEODRIVER=offscreen on a machine without a display)\n"
           "  --frames N   frames before the picture (default " +
           std::to_string(setup.defaultFrames) +
           ")\n"
           "  --point X,Y  the pointer held at that design point (y up), as if the mouse were there\n";
}

} // namespace

// Matches the last "/" + folder, so "/home/d/Resources/UI/Main.ExportJson" with "UI/" gives the
// root "/home/d/Resources/" and the name "UI/Main.ExportJson". The leading slash stops "MyUI/"
// from matching. Root plus name is again the full path; on false neither output is written.
bool splitAssetPath(const std::string& path, const std::string& folderInAssets, std::string& root,
                    std::string& assetName)
{
    std::error_code error;
    const std::string full = fs::absolute(path, error).lexically_normal().generic_string();
    const size_t at = full.rfind("/" + folderInAssets);
    if (error || at == std::string::npos) return false;
    root = full.substr(0, at + 1);
    assetName = full.substr(at + 1);
    return true;
}

int previewMain(int argc, char** argv, const PreviewSetup& setup, PreviewContent& content)
{
    std::string file, out;
    int frames = setup.defaultFrames;
    launcher::LauncherOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value matches no option branch and ends as unexpected.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage(setup).c_str(), stdout);
            return 0;
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width < 16 ||
                options.height < 16 || options.width > 8192 || options.height > 8192) {
                std::fprintf(stderr, "%s: --size expects WIDTHxHEIGHT, e.g. 800x480\n", setup.program);
                return 2;
            }
        } else if (arg == "--point" && hasValue) {
            float x = 0, y = 0;
            if (std::sscanf(argv[++i], "%f,%f", &x, &y) != 2) {
                std::fprintf(stderr, "%s: --point expects X,Y in design points, e.g. 400,240\n", setup.program);
                return 2;
            }
            pointGiven = true;
            givenPoint = engine::Vec2(x, y);
        } else if (arg == "--frames" && hasValue) {
            frames = std::atoi(argv[++i]);
            // atoi gives 0 for text that is no number, so this catches that too.
            if (frames < 1) {
                std::fprintf(stderr, "%s: --frames expects a whole number from 1\n", setup.program);
                return 2;
            }
        } else if (file.empty() && !arg.empty() && arg[0] != '-') {
            // Only the first bare word is the file; a second one is refused below.
            file = arg;
        } else {
            std::fprintf(stderr, "%s: unexpected \"%s\"\n%s", setup.program, arg.c_str(), usage(setup).c_str());
            return 2;
        }
    }
    std::string root, assetName;
    if (file.empty() || !splitAssetPath(file, setup.folderInAssets, root, assetName)) {
        std::fprintf(stderr, "%s: expects a %s inside a \"%s\" folder of the resources\n%s", setup.program,
                     setup.fileKind, setup.folderInAssets, usage(setup).c_str());
        return 2;
    }
    options.mute = true;
    if (!out.empty()) {
        options.headless = true;
        // The run lasts just as many frames as the picture waits for. Without --out the frame
        // count is not used.
        options.frames = frames;
        options.screenshots.push_back({frames, out});
    }
    bool shown = false;
    // The run owns and deletes the application.
    const int code =
        launcher::runLauncher(options, new PreviewApplication(root, root + assetName, assetName, content, shown));
    // A clean run that had nothing to show fails only with --out; in a window the file can still
    // be mended while the preview is open.
    if (code == 0 && !out.empty() && !shown) return 1;
    return code;
}

} // namespace preview
