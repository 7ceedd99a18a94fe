// AssetWatcher: the desktop's live reload (--watch). Once a second of frames it looks at the
// modification times of the designer's text assets under the committed Resources folder and,
// between two frames, hands every changed file that still reads to the game's AssetReloader.
// A file that no longer reads is not handed on: the last version that read is served in its
// place (from a small folder put first in the asset search paths), and the reader's message
// stays on screen until the file reads again.
#pragma once

#include "launcher/AssetFileCheck.h"
#include "launcher/LauncherOptions.h"
#include "launcher/ReloadMessage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace launcher {

// What the game does with a changed asset; the launcher knows files, the game its caches.
class AssetReloader {
public:
    virtual ~AssetReloader() = default;
    // `assetName` ("plist/enemyInfo.plist") now reads; drop or refresh what holds it.
    virtual void assetChanged(const std::string& assetName, AssetKind kind) = 0;
    // F5: build the screen on show again from its files (a battle restarts in place).
    virtual void showScreenAgain() = 0;
};

// The reloader main.cpp installs (none by default: --watch then only reports changes).
void setAssetReloader(AssetReloader* reloader);
AssetReloader* getAssetReloader();

class AssetWatcher {
public:
    static constexpr float kPollSeconds = 1.0f;

    // Watches the designer's assets under `root` (a resource folder); `reloader` may be null.
    AssetWatcher(const std::string& root, AssetReloader* reloader);
    // Takes the served copies out of the search paths again.
    ~AssetWatcher();
    AssetWatcher(const AssetWatcher&) = delete;
    AssetWatcher& operator=(const AssetWatcher&) = delete;

    // After each frame: polls once `kPollSeconds` of frame time have gone by.
    void afterFrame(float dt);
    // Looks at every file now; returns the asset names found changed (new, edited, removed).
    std::vector<std::string> poll();
    // The F5 key.
    void showScreenAgain();

    int watchedFileCount() const { return static_cast<int>(files_.size()); }
    // The reader's message of the files that do not read now, one per line; empty when all do.
    std::string problems() const;

private:
    struct Seen {
        int64_t modified = 0;
        uintmax_t size = 0;
        std::string lastGoodBytes;  // what the game reads while the file on disk does not
        std::string problem;        // empty while the file reads
    };

    void scan(std::map<std::string, Seen>& into, bool keepBytes) const;
    void handleChange(const std::string& name, Seen& seen, bool removed);
    void serveLastGood(const std::string& name, const Seen& seen);
    void stopServing(const std::string& name);
    void refreshSearchPaths();
    void refreshMessage();

    std::string root_;
    AssetReloader* reloader_;
    std::map<std::string, Seen> files_;
    std::string servedFolder_;  // created on the first broken file
    std::vector<std::string> servedNames_;
    float sincePoll_ = 0.0f;
    ReloadMessage message_;
};

// The watcher of a run: with --watch, over the committed Resources folder and with the
// installed reloader; null without --watch.
std::unique_ptr<AssetWatcher> watcherFor(const LauncherOptions& options);

} // namespace launcher
