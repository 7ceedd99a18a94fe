/*
 * Hosts a UI layout inside a screen and finds its widgets by name. Lookups return null until an
 * initWidget call succeeds, and wireButton passes that null on.
 */
#include "extension/advance/UIBaseLayer.h"

#include "engine/Log.h"
#include "engine/UIButton.h"
#include "engine/UILayer.h"

UIBaseLayer::~UIBaseLayer() = default;

bool UIBaseLayer::init()
{
    return engine::Layer::init();
}

bool UIBaseLayer::initWidget(const std::string& path)
{
    return initWidget(engine::UILayer::createWithFile(path));
}

bool UIBaseLayer::initWidget(engine::UILayer* layoutLayer)
{
    if (!layoutLayer) return false;
    // A node can have only one parent, so it is detached first; without cleanup, its actions and
    // scheduled callbacks survive the move.
    if (layoutLayer->getParent()) layoutLayer->removeFromParentAndCleanup(false);
    m_pLayoutLayer = layoutLayer;
    addChild(layoutLayer, 0);
    return true;
}

engine::UIWidget* UIBaseLayer::getWidget(const char* name) const
{
    return m_pLayoutLayer ? m_pLayoutLayer->getWidgetByName(name) : nullptr;
}

engine::UIButton* UIBaseLayer::getButton(const char* name) const
{
    // The cast also gives null for a widget of that name that is not a button.
    auto* button = dynamic_cast<engine::UIButton*>(getWidget(name));
    if (!button) engine::logAt(engine::LogLevel::Warning, "layout has no button \"%s\"", name);
    return button;
}

engine::UIButton* UIBaseLayer::wireButton(const char* name, std::function<void()> press)
{
    engine::UIButton* button = getButton(name);
    if (!button) return nullptr;
    button->setPressedActionEnabled(true);
    button->addReleaseListener([press = std::move(press)](engine::UIWidget*) { press(); });
    return button;
}
