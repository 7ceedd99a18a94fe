// ShowcaseApplication: a small engine showcase (a colour layer, a label, a turning ring of
// sprites and a particle fountain that follows the mouse or a finger). The launcher runs
// it while no game library provides createGameApplication().
#pragma once

#include "engine/Application.h"

namespace launcher {

class ShowcaseApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace launcher
