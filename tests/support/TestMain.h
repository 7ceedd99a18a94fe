// The main of every test program (tests/support/TestMain.cpp): runs the tests, then lets go
// of everything the engine and the game still hold, so a leak check at exit reports only
// what was really lost. Code linked into a program adds its own clean-up steps here.
#pragma once

#include <functional>

namespace testsupport {

// Runs `step` after the last test, before the engine's own clean-up; steps run newest first.
// Call it from a static initialiser of a file linked into the test program.
bool atTestProgramEnd(std::function<void()> step);

} // namespace testsupport
