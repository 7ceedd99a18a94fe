/*
 * Passes the file names held in a layout through FileUtils::resolveReference() and edits the
 * layout in place: first the atlas list, then the widget tree from the root down. An empty result
 * means the name was turned down. Such an atlas is dropped from the list, a picture is marked
 * absent and a font goes back to the default one.
 */
#include "UILayoutReferences.h"

#include "engine/FileUtils.h"

#include <algorithm>

namespace engine {

namespace {

bool endsWith(const std::string& text, const char* tail)
{
    const std::string end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Layout names are relative to the asset root, like the names the game asks for.
std::string checked(const std::string& name, const std::string& layoutFile)
{
    return FileUtils::getInstance()->resolveReference("", name, layoutFile);
}

void checkPicture(PictureDescription& picture, const std::string& layoutFile)
{
    // Pictures of the other type are not file names, so they keep theirs unchanged.
    if (!picture.present || picture.type != TextureResType::File) return;
    picture.name = checked(picture.name, layoutFile);
    if (picture.name.empty()) picture.present = false;  // as if the layout named none
}

void checkWidget(WidgetDescription& widget, const std::string& layoutFile)
{
    for (PictureDescription* picture : {&widget.image, &widget.normal, &widget.pressed, &widget.disabled,
                                        &widget.backgroundImage})
        checkPicture(*picture, layoutFile);
    if (!widget.charMap.empty()) widget.charMap = checked(widget.charMap, layoutFile);
    // A font without one of these endings is not taken for a file and stays as it is.
    if (endsWith(widget.font, ".ttf") || endsWith(widget.font, ".otf")) {
        widget.font = checked(widget.font, layoutFile);
        if (widget.font.empty()) widget.font = WidgetDescription().font;
    }
    for (WidgetDescription& child : widget.children) checkWidget(child, layoutFile);
}

} // namespace

void keepLayoutReferencesInsideAssets(LayoutDescription& layout, const std::string& layoutFile)
{
    // Refused atlases become empty strings first and are then erased in one pass, which keeps the
    // order of the rest.
    for (std::string& atlas : layout.atlases) atlas = checked(atlas, layoutFile);
    layout.atlases.erase(std::remove(layout.atlases.begin(), layout.atlases.end(), std::string()),
                         layout.atlases.end());
    checkWidget(layout.root, layoutFile);
}

} // namespace engine
