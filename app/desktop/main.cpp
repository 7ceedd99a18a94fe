// The desktop program: the launcher running the game's application object, with the
// keyboard, mouse and gamepad mapped onto the battle HUD's controls.
#include "launcher/GameFactory.h"
#include "launcher/AssetWatcher.h"
#include "launcher/HudControls.h"
#include "launcher/Launcher.h"
#include "platform/JniMethods.h"
#include "reload/GameAssetReload.h"
#include "scene/HudLayer.h"
#include "services/DesktopServices.h"

int main(int argc, char** argv)
{
    DesktopServices services;
    PlatformServices::install(&services);
    launcher::HudControls controls;
    controls.setAimOrigin(&HudLayer::heroScreenPosition);
    engine::setInputMapper(&controls);
    // Closing the window leaves through the game's own exit confirmation.
    launcher::setCloseRequestHandler([]() { JniMethods::exitGame(); });
    GameAssetReload reload;
    launcher::setAssetReloader(&reload);
    return launcher::launcherMain(argc, argv, &createGameApplication);
}
