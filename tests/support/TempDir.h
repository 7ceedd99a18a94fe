// A fresh folder under the system temp directory for one test, removed afterwards
// (the engine tests' name for testsupport::TempFolder).
#pragma once

#include "TempFolder.h"

class TempDir : public testsupport::TempFolder {
public:
    TempDir() : TempFolder("engine-test") {}
};
