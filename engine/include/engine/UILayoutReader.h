// UILayoutReader: loads UI layout files (engine/src/ui/LAYOUT_FORMAT.md) into widget trees.
// Parsed layouts are cached by path, so building the same layout many times (a list of
// sixty achievement rows) parses it once.
#pragma once

#include "engine/UIWidgetDescription.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class UIWidget;

class UILayoutReader {
public:
    static UILayoutReader* getInstance();
    static void destroyInstance();

    // The parsed layout of a file, from the cache or read now; null (and one log line
    // naming the file) when the file is missing or refused.
    std::shared_ptr<const LayoutDescription> descriptionForFile(const std::string& path);

    // A new widget tree (autoreleased) built from the file's layout; null when the layout
    // cannot be loaded. The atlases the layout names are loaded first.
    UIWidget* widgetFromJsonFile(const std::string& path);
    // A new widget tree (autoreleased) from a description.
    static UIWidget* widgetFromDescription(const WidgetDescription& description);

    // "Purge the UI toolkit's frame registry": forgets every parsed layout and removes the
    // frames of the atlases this reader loaded itself (atlases the game loaded stay).
    void purge();

    int cachedLayoutCount() const { return static_cast<int>(layouts_.size()); }
    const std::set<std::string>& ownAtlases() const { return ownAtlases_; }

private:
    UILayoutReader() = default;
    void loadAtlases(const LayoutDescription& layout);

    std::map<std::string, std::shared_ptr<const LayoutDescription>> layouts_;
    std::set<std::string> ownAtlases_;
};

} // namespace engine
