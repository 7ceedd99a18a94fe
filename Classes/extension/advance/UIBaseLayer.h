// UIBaseLayer: the base of every screen built from a UI layout; holds the layout layer and
// the flag that asks the screen to refresh what it shows on its next frame.
#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"

namespace engine {
class UILayer;
class UIWidget;
class UIButton;
} // namespace engine

class UIBaseLayer : public engine::Layer {
public:
    ~UIBaseLayer() override;
    bool init() override;

    virtual bool getm_bUpdateNextFPS() const { return m_bUpdateNextFPS; }
    virtual void setm_bUpdateNextFPS(bool update) { m_bUpdateNextFPS = update; }
    // A hook for subclasses, run after construction.
    virtual void initLayer() {}

    // Loads the layout file into a new layout layer added at z-order 0. False (logged by
    // the reader) when the file cannot be read.
    bool initWidget(const std::string& path);
    // Adopts a layout layer built earlier (the world's cache of prebuilt layouts).
    bool initWidget(engine::UILayer* layoutLayer);

    engine::UILayer* getLayoutLayer() const { return m_pLayoutLayer; }
    engine::UIWidget* getWidget(const char* name) const;
    // The named button, or null when the layout has none of that name (logged).
    engine::UIButton* getButton(const char* name) const;
    // The named button with the press zoom on, calling `press` when released; null (logged)
    // when the layout has none.
    engine::UIButton* wireButton(const char* name, std::function<void()> press);

protected:
    bool m_bUpdateNextFPS = true;
    engine::UILayer* m_pLayoutLayer = nullptr;  // child
};
