// GameFactory: the function through which the launcher gets the game's application object.
// The game library defines it (its AppDelegate.h declares the same function).
#pragma once

namespace engine {
class Application;
}

engine::Application* createGameApplication();
