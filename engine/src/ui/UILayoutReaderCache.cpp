// The reader's cache of parsed layouts and its purge.
#include "engine/UILayoutReader.h"

#include "UILayoutReferences.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UILayoutParser.h"

namespace engine {

namespace {
// Keeps the one shared reader, created on first use and again after destroyInstance().
// descriptionForFile() answers from layouts_ or reads, parses and stores the file. Failures are
// logged and give null but are not stored, so the next request tries again.
UILayoutReader* sharedReader = nullptr;
}

UILayoutReader* UILayoutReader::getInstance()
{
    if (!sharedReader) sharedReader = new UILayoutReader();
    return sharedReader;
}

void UILayoutReader::destroyInstance()
{
    delete sharedReader;
    sharedReader = nullptr;
}

std::shared_ptr<const LayoutDescription> UILayoutReader::descriptionForFile(const std::string& path)
{
    auto it = layouts_.find(path);
    if (it != layouts_.end()) return it->second;

    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        logAt(LogLevel::Warning, "UILayoutReader: layout file \"%s\" not found", path.c_str());
        return nullptr;
    }
    const Data data = files->getFileData(path);
    auto layout = std::make_shared<LayoutDescription>();
    std::string error;
    if (!parseUILayout(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), *layout, error)) {
        logAt(LogLevel::Warning, "UILayoutReader: layout file \"%s\" refused: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // Done before storing, while the layout can still be changed; callers get it as const, and
    // later requests for the same path receive this adjusted copy without another pass.
    keepLayoutReferencesInsideAssets(*layout, path);
    layouts_.emplace(path, layout);
    return layout;
}

} // namespace engine
