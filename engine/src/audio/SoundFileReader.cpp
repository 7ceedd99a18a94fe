#include "SoundFileReader.h"

#include <fstream>
#include <iterator>

namespace engine {

bool readSoundFile(const char* file, std::string& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace engine
