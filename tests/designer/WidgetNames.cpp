/*
 * Gathers the widget names of the layouts under UI first, then scans the C++ sources with regular
 * expressions and returns the names that the layouts open to each source lack. Nothing is parsed
 * as JSON or C++, so text inside code comments counts as well. The look-up works because layout
 * keys and the paths quoted in sources have the same form, relative to the resources folder.
 */
#include "WidgetNames.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace designercheck {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Layout asset name ("UI/UI_Shop/UI_Shop.ExportJson") -> the widget names in it.
std::map<std::string, std::set<std::string>> layoutNames(const std::string& resourcesRoot)
{
    static const std::regex name("\"name\"\\s*:\\s*\"([^\"]*)\"");
    std::map<std::string, std::set<std::string>> layouts;
    std::error_code error;
    const fs::path root(resourcesRoot);
    // A missing UI folder or a failed step ends the walk instead of throwing, which leaves just
    // the layouts found so far.
    for (fs::recursive_directory_iterator it(root / "UI", error), end; !error && it != end; it.increment(error)) {
        if (!endsWith(it->path().string(), ".ExportJson")) continue;
        const std::string text = readText(it->path());
        // The key has forward slashes on every platform, and the entry exists even when the layout
        // has no names.
        std::set<std::string>& names = layouts[it->path().lexically_relative(root).generic_string()];
        for (std::sregex_iterator m(text.begin(), text.end(), name), none; m != none; ++m) names.insert((*m)[1]);
    }
    return layouts;
}

} // namespace

std::vector<MissingWidget> missingWidgets(const std::string& sourcesRoot, const std::string& resourcesRoot,
                                          int& askedCount)
{
    static const std::regex asked(
        "\\b(getWidget|getButton|wireButton|wire|getWidgetByName|getChildByName)\\(\\s*\"([^\"]+)\"");
    static const std::regex literal("\"([^\"]+)\"");
    static const std::regex layoutFile("\"(UI/[^\"]+\\.ExportJson)\"");
    const auto layouts = layoutNames(resourcesRoot);
    std::set<std::string> everyName;
    for (const auto& [file, names] : layouts) everyName.insert(names.begin(), names.end());

    std::vector<MissingWidget> missing;
    askedCount = 0;
    std::error_code error;
    const fs::path root(sourcesRoot);
    std::vector<fs::path> sources;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().string();
        if (endsWith(path, ".cpp") || endsWith(path, ".h")) sources.push_back(it->path());
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        const std::string text = readText(source);
        std::set<std::string> pool;
        bool namesALayout = false;
        for (std::sregex_iterator m(text.begin(), text.end(), layoutFile), none; m != none; ++m) {
            namesALayout = true;
            auto found = layouts.find((*m)[1]);
            if (found != layouts.end()) pool.insert(found->second.begin(), found->second.end());
        }
        // If none of the layout paths a file quotes was found, the pool stays empty and all its
        // names are reported; there is no fallback to every layout.
        const std::set<std::string>& names = namesALayout ? pool : everyName;
        const bool nameList = endsWith(source.string(), "WidgetNames.h");
        for (std::sregex_iterator m(text.begin(), text.end(), nameList ? literal : asked), none; m != none; ++m) {
            std::string name = (*m)[nameList ? 1 : 2];
            if (endsWith(name, ".ExportJson")) continue;
            ++askedCount;
            // Replacing each %d turns btn_%d_%d into btn_0_0; the loop ends because the inserted 0
            // cannot form another %d.
            for (size_t at; (at = name.find("%d")) != std::string::npos;) name.replace(at, 2, "0");
            if (!names.count(name)) missing.push_back({source.lexically_relative(root).generic_string(), name});
        }
    }
    return missing;
}

} // namespace designercheck
