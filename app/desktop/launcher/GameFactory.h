// GameFactory: the function through which the launcher gets the game's application object.
// The game library defines it (its AppDelegate.h declares the same function); while it does
// not, the showcase's weak default (showcase/ShowcaseApplication.cpp) is linked instead.
#pragma once

namespace engine {
class Application;
}

engine::Application* createGameApplication();
