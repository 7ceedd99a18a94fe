/*
 * Polls the designer's folder and keeps the game on the last version of each file that still
 * parsed. scan records times and sizes, poll compares them with files_, and handleChange checks
 * each difference. A good file replaces the kept bytes and goes to the reloader; a refused or
 * removed one has its kept bytes written to a temporary folder that is searched first.
 * servedNames_ lists the files now read from there, and the problems in files_ make up the
 * message.
 */
#include "launcher/AssetWatcher.h"

#include "launcher/ResourcePaths.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Not owned. watcherFor copies this pointer into the watcher, so a reloader set later does not
// reach a watcher that already exists.
AssetReloader* installedReloader = nullptr;

std::string readBytes(const std::string& path)
{
    // A file that cannot be opened gives an empty string, which handleChange takes as having no
    // good copy to serve.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Absolute, so that the readers never take the folder for an asset name.
std::string absoluteFolder(const std::string& path)
{
    std::error_code error;
    const std::string folder = fs::absolute(path, error).lexically_normal().string();
    // The closing slash is needed because root_ + name is joined as plain text.
    return !folder.empty() && folder.back() != '/' ? folder + "/" : folder;
}

} // namespace

void setAssetReloader(AssetReloader* reloader)
{
    installedReloader = reloader;
}

std::unique_ptr<AssetWatcher> watcherFor(const LauncherOptions& options)
{
    if (!options.watch) return nullptr;
    // The committed folder is the last one searched; the build's generated overlay is not the
    // designer's.
    const std::vector<std::string> paths = resourceSearchPaths(executableFolder());
    if (paths.empty()) return nullptr;
    return std::make_unique<AssetWatcher>(paths.back(), installedReloader);
}
AssetReloader* getAssetReloader()
{
    return installedReloader;
}

AssetWatcher::AssetWatcher(const std::string& root, AssetReloader* reloader)
    : root_(absoluteFolder(root)), reloader_(reloader)
{
    // These first bytes are what gets served if a file's first edit is refused; poll scans without
    // bytes, since it compares only time and size.
    scan(files_, true);
    engine::log("Launcher: watching %d designer files under %s", watchedFileCount(), root_.c_str());
}

AssetWatcher::~AssetWatcher()
{
    // An empty name means no copy was ever written, so neither the search paths nor the disk need
    // tidying.
    if (servedFolder_.empty()) return;
    // With no names left, refreshSearchPaths drops the folder, so it is out of the search before
    // it is deleted.
    servedNames_.clear();
    refreshSearchPaths();
    std::error_code error;
    fs::remove_all(servedFolder_, error);
}

void AssetWatcher::scan(std::map<std::string, Seen>& into, bool keepBytes) const
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // Relative with forward slashes, the form assetKindOf expects: "out/out11.plist", not the
        // full path.
        const std::string name = it->path().lexically_relative(root_).generic_string();
        if (assetKindOf(name) == AssetKind::None) continue;
        Seen seen;
        seen.modified = static_cast<int64_t>(it->last_write_time(error).time_since_epoch().count());
        seen.size = it->file_size(error);
        if (keepBytes) seen.lastGoodBytes = readBytes(it->path().string());
        into[name] = std::move(seen);
    }
}

void AssetWatcher::afterFrame(float dt)
{
    sincePoll_ += dt;
    if (sincePoll_ >= kPollSeconds) {
        // Set to zero rather than reduced by the interval, so one very long frame leads to one
        // poll, not several in a row.
        sincePoll_ = 0.0f;
        poll();
    }
    message_.afterFrame();
}

std::vector<std::string> AssetWatcher::poll()
{
    std::map<std::string, Seen> now;
    scan(now, false);
    std::vector<std::string> changed;
    for (auto& [name, seen] : files_) {
        auto found = now.find(name);
        const bool removed = found == now.end();
        // A removed file keeps its entry, and with it the bytes being served; its problem text
        // marks it as handled, so it is not reported at every poll.
        if (removed && !seen.problem.empty()) continue;  // already reported
        if (!removed && found->second.modified == seen.modified && found->second.size == seen.size) continue;
        if (!removed) {
            // Stored before the check, so a refused file is not tried again until it is saved once
            // more.
            seen.modified = found->second.modified;
            seen.size = found->second.size;
        }
        changed.push_back(name);
        handleChange(name, seen, removed);
    }
    for (auto& [name, seen] : now) {
        if (files_.count(name)) continue;
        changed.push_back(name);
        // The assignment yields the entry inside files_, so handleChange stores the problem and
        // bytes there and not in the temporary map. A new file arrives without bytes, so if it is
        // refused there is nothing to serve.
        handleChange(name, files_[name] = seen, false);
    }
    if (!changed.empty()) refreshMessage();
    return changed;
}

void AssetWatcher::handleChange(const std::string& name, Seen& seen, bool removed)
{
    const AssetKind kind = assetKindOf(name);
    const std::string path = root_ + name;
    AssetCheck check;
    if (removed)
        check.message = "the file was removed";
    else
        check = checkAssetFile(path, name, kind);
    if (!check.ok) {
        seen.problem = name + ": " + check.message;
        engine::logAt(engine::LogLevel::Warning,
                      "Live reload: %s no longer reads, the last version that did stays in "
                      "use: %s",
                      name.c_str(), check.message.c_str());
        if (!seen.lastGoodBytes.empty()) serveLastGood(name, seen);
        return;
    }
    seen.problem.clear();
    seen.lastGoodBytes = readBytes(path);
    // Must come before the reloader is told, otherwise the reload would find the old served copy
    // ahead of the designer's new file.
    stopServing(name);
    engine::logAt(engine::LogLevel::Warning, "Live reload: %s %s changed", assetKindName(kind), name.c_str());
    if (reloader_) reloader_->assetChanged(name, kind);
}

void AssetWatcher::serveLastGood(const std::string& name, const Seen& seen)
{
    std::error_code error;
    if (servedFolder_.empty()) {
        std::string pattern = (fs::temp_directory_path(error) / "ashgrove-reload-XXXXXX").string();
        // mkdtemp replaces the X's in pattern itself, so afterwards pattern holds the real folder
        // name. The folder is made on first need and reused for later files.
        if (!mkdtemp(pattern.data())) {
            engine::logAt(engine::LogLevel::Error, "Live reload: no folder for the last good copies");
            return;
        }
        servedFolder_ = absoluteFolder(pattern);
    }
    const fs::path copy = fs::path(servedFolder_) / name;
    // Names carry their subfolder: "map/a.tmx" needs a map folder inside the served one before the
    // copy can be opened.
    fs::create_directories(copy.parent_path(), error);
    // The unnamed stream closes at the end of this statement, so the copy is complete before the
    // search paths are refreshed.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << seen.lastGoodBytes;
    // Listed once however many bad saves follow, because stopServing erases a single entry.
    if (std::find(servedNames_.begin(), servedNames_.end(), name) == servedNames_.end()) servedNames_.push_back(name);
    refreshSearchPaths();
}

void AssetWatcher::stopServing(const std::string& name)
{
    auto found = std::find(servedNames_.begin(), servedNames_.end(), name);
    if (found == servedNames_.end()) return;
    servedNames_.erase(found);
    std::error_code error;
    fs::remove(fs::path(servedFolder_) / name, error);
    refreshSearchPaths();
}

void AssetWatcher::refreshSearchPaths()
{
    // Setting the paths again also forgets every resolved name, so the next read finds the
    // served copy (or, once it is gone, the designer's file) at once.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths;
    if (!servedNames_.empty()) paths.push_back(servedFolder_);
    for (const std::string& path : files->getSearchPaths()) {
        // The served folder is filtered out of the old list and added only at the front, so
        // repeated calls do not pile it up, and it disappears when the last name is gone.
        if (path != servedFolder_) paths.push_back(path);
    }
    files->setSearchPaths(paths);
}

std::string AssetWatcher::problems() const
{
    std::string text;
    for (const auto& [name, seen] : files_) {
        // The line break goes only between entries, so no problems give an empty text; the map
        // keeps them in name order.
        if (!seen.problem.empty()) text += (text.empty() ? "" : "\n") + seen.problem;
    }
    return text;
}

void AssetWatcher::refreshMessage()
{
    message_.setText(problems());
}

void AssetWatcher::showScreenAgain()
{
    engine::logAt(engine::LogLevel::Warning, "Live reload: the screen is built again from its files");
    if (reloader_) reloader_->showScreenAgain();
}

} // namespace launcher
