// A small application for launcher tests: a blue background, a red box at (100, 100)
// sized 200 x 100, and a green 20 x 20 square that moves 2 points right every frame from
// x = 0, plus a touch recorder and knobs to end the loop or refuse to launch.
#pragma once

#include "engine/Application.h"
#include "engine/Geometry.h"
#include "engine/Touch.h"

#include <string>
#include <vector>

namespace launchertest {

struct TestRecord {
    int updates = 0;
    bool destroyed = false;
    bool launched = false;
    std::vector<std::string> touches;  // "began 1 400,240"
    int backgrounds = 0;
    int foregrounds = 0;
};

class TestApplication : public engine::Application {
public:
    explicit TestApplication(TestRecord& record) : record_(record) {}
    ~TestApplication() override { record_.destroyed = true; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override { ++record_.backgrounds; }
    void applicationWillEnterForeground() override { ++record_.foregrounds; }

    bool refuseLaunch = false;
    int endAfterUpdates = -1;  // Director::end() after this many updates

private:
    TestRecord& record_;
};

} // namespace launchertest
