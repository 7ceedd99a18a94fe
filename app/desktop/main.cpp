// The desktop program: the launcher running the game's application object.
#include "launcher/GameFactory.h"
#include "launcher/Launcher.h"

int main(int argc, char** argv)
{
    return launcher::launcherMain(argc, argv, &createGameApplication);
}
