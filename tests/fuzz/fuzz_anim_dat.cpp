// Fuzz target of the .dat animation reader: any bytes load into a template (or none) with
// at most one line of complaint, and a node built from it plays every clip it holds.
#include "AnimationFuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    animfuzz::loadAndPlay("fuzz.dat", data, size);
    return 0;
}
