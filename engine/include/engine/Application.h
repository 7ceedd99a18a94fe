// Application: the base of the game's application object. The platform creates the
// director's window, calls applicationDidFinishLaunching() once (false ends the run), runs
// the frame loop, forwards going to the background and coming back, and destroys the
// application object when the run ends (also after Director::end()).
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object alive now (the most recently constructed), or null.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

} // namespace engine
