// ParticleTexture: finds the picture of a particle plist: the file named by
// textureFileName (beside the plist first), else the embedded textureImageData (base64 of
// a PNG, gzip'd, zlib'd or plain), cached in the TextureCache under the file's name.
#pragma once

#include <string>

namespace engine {

struct ParticleConfig;
class Texture2D;

// Owned by the TextureCache (retain it to keep it). Null when there is no usable picture,
// with one log line naming `sourceName` when a picture was named but cannot be used.
Texture2D* loadParticleTexture(const ParticleConfig& config, const std::string& textureFolder,
                               const std::string& sourceName);

} // namespace engine
