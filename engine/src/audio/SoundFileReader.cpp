#include "SoundFileReader.h"

#include "engine/FileUtils.h"

namespace engine {

bool readSoundFile(const char* file, std::string& bytes)
{
    FileUtils* files = FileUtils::getInstance();
    // Checked first so that a missing sound gives the audio engine's one line, not two.
    if (!files->isFileExist(file)) return false;
    const Data data = files->getFileData(file);
    bytes.assign(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    return true;
}

} // namespace engine
