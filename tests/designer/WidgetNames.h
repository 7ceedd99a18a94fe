// WidgetNames: the widget names the game's code asks its layouts for, found by reading the
// sources, and the ones no layout it loads has.
#pragma once

#include <string>
#include <vector>

namespace designercheck {

struct MissingWidget {
    std::string source;  // the file that asks, relative to the sources folder
    std::string name;
};

// Every name passed as a literal to getWidget, getButton, wireButton, wire, getWidgetByName
// or getChildByName under `sourcesRoot` (and every literal of a *WidgetNames.h file), checked
// against the "name" fields of the layouts that the same file names ("UI/....ExportJson"),
// or of every layout under `resourcesRoot`/UI when the file names none. "%d" stands for 0
// (numbered widgets start there). `askedCount` gets the number of names checked.
std::vector<MissingWidget> missingWidgets(const std::string& sourcesRoot, const std::string& resourcesRoot,
                                          int& askedCount);

} // namespace designercheck
