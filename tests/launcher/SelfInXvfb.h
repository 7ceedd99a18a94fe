// Runs this test program (or another) again inside a fresh Xvfb server, so window tests get
// a real X display, and hands back what the copy printed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"

namespace testsupport {

inline bool xvfbToolsMissing()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1 && command -v flock >/dev/null 2>&1") != 0;
}

// This program is the copy started inside Xvfb: `insideFlag` is set to 1.
inline bool isInsideXvfb(const char* insideFlag)
{
    const char* flag = std::getenv(insideFlag);
    return flag && std::string(flag) == "1";
}

// Runs `command` (with `environment`, "NAME=value ..." or empty) inside a fresh Xvfb
// server of a 1024 x 768 screen with `serverOptions` added, its output going to `logPath`;
// the shell's status. One X server at a time: parallel "xvfb-run -a" may pick the same
// display number.
inline int runInXvfb(const std::string& environment, const std::string& command, const std::string& logPath,
                     const std::string& serverOptions = "")
{
    const std::string line = environment + (environment.empty() ? "" : " ") +
                             "flock -o -w 600 /tmp/ashgrove-siege-xvfb.lock timeout 120 xvfb-run -a -s '-screen 0 1024x768x24" +
                             (serverOptions.empty() ? "" : " " + serverOptions) + "' " + command + " >'" + logPath + "' 2>&1";
    return std::system(line.c_str());
}

struct XvfbRun {
    bool started = false;  // this program's own path could be read
    int status = -1;
    std::string output;
};

// `insideFlag` is the variable the copy sees set to 1; `filter` picks its tests.
inline XvfbRun runSelfInXvfb(const std::string& insideFlag, const std::string& filter, const std::string& logTag)
{
    XvfbRun run;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return run;
    run.started = true;
    const std::string log = makeTempFolder(logTag) + "log.txt";
    // The server must not reset when a window run closes its connection: a second run in the
    // same copy could connect during the reset and SDL would fall back to a driver without a screen.
    run.status = runInXvfb(insideFlag + "=1 SDL_AUDIODRIVER=dummy", "'" + self.string() + "' --gtest_filter=" + filter, log,
                           "-noreset");
    std::ifstream text(log);
    run.output.assign(std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>());
    return run;
}

} // namespace testsupport
