// Fuzz target of the .xml animation reader: the XML walk and its parse states take any
// bytes; a node built from what was read plays every clip it holds.
#include "AnimationFuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    animfuzz::loadAndPlay("fuzz.xml", data, size);
    return 0;
}
