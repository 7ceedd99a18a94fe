// Widget trees from descriptions, and the atlases a layout names.
#include "engine/UILayoutReader.h"

#include "engine/SpriteFrameCache.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILabel.h"
#include "engine/UILabelAtlas.h"
#include "engine/UIPanel.h"
#include "engine/UIWidget.h"

namespace engine {

namespace {

// Builds live widgets from parsed descriptions in two steps: makeWidget() creates the right class
// and applies what only that kind has, then build() applies the shared fields and recurses into
// the children. widgetFromJsonFile() gets the description through descriptionForFile(), loads the
// atlases it names and then builds from it. The description is only read, so one cached copy can
// serve many trees. ownAtlases_ remembers which atlases the reader loaded itself, and purge()
// removes just those.
UIWidget* makeWidget(const WidgetDescription& d)
{
    switch (d.kind) {
    case WidgetKind::Panel: {
        UIPanel* panel = UIPanel::create();
        if (!panel) return nullptr;
        if (d.hasBackgroundColor) panel->setBackGroundColor(d.backgroundColor);
        panel->setBackGroundColorOpacity(d.backgroundOpacity);
        if (d.backgroundImage.present) panel->setBackGroundImage(d.backgroundImage.name, d.backgroundImage.type);
        panel->setClippingEnabled(d.clipping);
        if (d.hasSize) panel->setContentSize(d.size);
        return panel;
    }
    case WidgetKind::ImageView: {
        UIImageView* image = UIImageView::create();
        if (!image) return nullptr;
        if (d.hasSize) image->setContentSize(d.size);
        if (d.image.present) image->loadTexture(d.image.name, d.image.type);
        if (d.hasRect) image->setTextureRect(d.rect);
        image->setFlipX(d.flipX);
        image->setFlipY(d.flipY);
        return image;
    }
    case WidgetKind::Button: {
        UIButton* button = UIButton::create();
        if (!button) return nullptr;
        if (d.hasSize) button->setContentSize(d.size);
        // A state without its own picture shows the normal one.
        if (d.normal.present) button->loadTextureNormal(d.normal.name, d.normal.type);
        if (d.pressed.present) button->loadTexturePressed(d.pressed.name, d.pressed.type);
        if (d.disabled.present) button->loadTextureDisabled(d.disabled.name, d.disabled.type);
        button->setPressedActionEnabled(d.pressedZoom);
        button->setEnabled(d.enabled);
        button->setBright(d.bright);
        button->setFlipX(d.flipX);
        button->setFlipY(d.flipY);
        return button;
    }
    case WidgetKind::LabelAtlas: {
        UILabelAtlas* label = UILabelAtlas::create();
        if (!label) return nullptr;
        // The result is not needed: if the strip cannot be made, setProperty() has still sized the
        // widget to the room of its text, and the widget keeps its place in the tree.
        label->setProperty(d.text, d.charMap, static_cast<int>(d.glyphSize.width),
                           static_cast<int>(d.glyphSize.height), d.startChar);
        return label;
    }
    case WidgetKind::Label: {
        UILabel* label = UILabel::create();
        if (!label) return nullptr;
        // Without a box in the layout an empty Size is passed, whatever d.box holds.
        label->setTextProperties(d.text, d.font, d.fontSize, d.hasBox ? d.box : Size(), d.hAlign, d.vAlign);
        return label;
    }
    case WidgetKind::Widget: {
        UIWidget* widget = UIWidget::create();
        if (widget && d.hasSize) widget->setContentSize(d.size);
        return widget;
    }
    }
    return nullptr;
}

// Returns null only if this widget itself could not be made. A child that fails is skipped
// together with everything below it, and its siblings are still built.
UIWidget* build(const WidgetDescription& d)
{
    UIWidget* widget = makeWidget(d);
    if (!widget) return nullptr;
    widget->setName(d.name);
    widget->setTag(d.tag);
    widget->setPosition(d.position);
    // Skipped when the layout gives no anchor, so the one set by the widget's init() stays.
    if (d.hasAnchor) widget->setAnchorPoint(d.anchor);
    widget->setScale(d.scaleX, d.scaleY);
    widget->setRotation(d.rotation);
    widget->setVisible(d.visible);
    widget->setTouchEnabled(d.touchEnabled);
    widget->setZOrder(d.zOrder);
    widget->setColor(d.color);
    widget->setOpacity(d.opacity);
    for (const WidgetDescription& childDescription : d.children) {
        if (UIWidget* child = build(childDescription)) widget->addChild(child, childDescription.zOrder, childDescription.tag);
    }
    return widget;
}

} // namespace

UIWidget* UILayoutReader::widgetFromDescription(const WidgetDescription& description)
{
    return build(description);
}

UIWidget* UILayoutReader::widgetFromJsonFile(const std::string& path)
{
    // The shared pointer keeps the description alive to the end of this call, even if the cache
    // entry is dropped meanwhile.
    std::shared_ptr<const LayoutDescription> layout = descriptionForFile(path);
    if (!layout) return nullptr;
    // Has to come before build(), because pictures named by frame may be in these atlases.
    loadAtlases(*layout);
    return build(layout->root);
}

void UILayoutReader::loadAtlases(const LayoutDescription& layout)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const std::string& atlas : layout.atlases) {
        // An atlas that is already there was loaded by someone else or by an earlier layout. It is
        // not added to ownAtlases_ here, so purge() will not take it from another owner.
        if (frames->isAtlasLoaded(atlas)) continue;
        frames->addSpriteFramesWithFile(atlas);
        // Asked again because the load can fail; only atlases that really arrived are recorded for
        // removal.
        if (frames->isAtlasLoaded(atlas)) ownAtlases_.insert(atlas);
    }
}

// Afterwards the next request for a layout reads and parses its file again. Descriptions still
// held through a shared pointer stay valid.
void UILayoutReader::purge()
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const std::string& atlas : ownAtlases_) frames->removeSpriteFramesFromFile(atlas);
    ownAtlases_.clear();
    layouts_.clear();
}

} // namespace engine
