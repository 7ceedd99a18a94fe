// UILoadingGameLayer: the start-up screen. Over its first frames it writes the default
// records on a first launch, reads the records, loads the menu atlases, layouts and sounds,
// then replaces itself by the main menu with its music.
#pragma once

#include "engine/Layer.h"

class UILoadingGameLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(UILoadingGameLayer)
    bool init() override;
    void update(float dt) override;
    int getLoadStep() const { return m_nLoadStep; }

private:
    // The launcher's --level start: straight into the battle of that level (counted from 1).
    bool startLevelForDevelopment(int big, int small);

    int m_nLoadStep = -1;
    engine::Node* m_pBackground = nullptr;  // child
};
