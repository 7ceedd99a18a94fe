// Picture decoding: the format is told by the signature; PNG (once its chunks are known to
// fit) and JPEG go to SDL_image, PVR to our reader, CCZ is unwrapped first. Anything else is
// refused, so no guessing loader ever sees foreign bytes.
#include "engine/Image.h"

#include "PictureFormat.h"
#include "SdlImageDecoder.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ZipUtils.h"

namespace engine {

bool Image::initWithImageData(const uint8_t* data, std::size_t size, const std::string& nameForLog)
{
    *this = Image();
    if (!data || size == 0) {
        logAt(LogLevel::Error, "Image %s: no data", nameForLog.c_str());
        return false;
    }
    switch (pictureFormatOf(data, size)) {
    case PictureFormat::Ccz: {
        Data inflated;
        if (!zip::inflateCCZ(data, size, inflated)) {
            logAt(LogLevel::Error, "Image %s: damaged CCZ data", nameForLog.c_str());
            return false;
        }
        return initWithImageData(inflated.getBytes(), inflated.getSize(), nameForLog);
    }
    case PictureFormat::Pvr:
        return decodePvr(data, size, *this, nameForLog);
    case PictureFormat::Png: {
        std::string problem;
        if (!pngChunksFit(data, size, problem)) {
            logAt(LogLevel::Error, "Image %s: damaged PNG (%s)", nameForLog.c_str(), problem.c_str());
            return false;
        }
        if (!declaredSizeFits(PictureFormat::Png, data, size, problem)) {
            logAt(LogLevel::Error, "Image %s: PNG %s", nameForLog.c_str(), problem.c_str());
            return false;
        }
        return decodeWithSdlImage(SdlImageKind::Png, data, size, *this, nameForLog);
    }
    case PictureFormat::Jpeg: {
        std::string problem;
        if (!declaredSizeFits(PictureFormat::Jpeg, data, size, problem)) {
            logAt(LogLevel::Error, "Image %s: JPEG %s", nameForLog.c_str(), problem.c_str());
            return false;
        }
        return decodeWithSdlImage(SdlImageKind::Jpeg, data, size, *this, nameForLog);
    }
    case PictureFormat::Unknown:
        break;
    }
    logAt(LogLevel::Error, "Image %s: not a PNG, JPEG, PVR or CCZ picture", nameForLog.c_str());
    return false;
}

bool Image::initWithImageFile(const std::string& fullPath)
{
    Data data = FileUtils::getInstance()->getFileData(fullPath);
    if (data.isNull()) {
        *this = Image();
        return false;  // getFileData already named the file
    }
    return initWithImageData(data.getBytes(), data.getSize(), fullPath);
}

} // namespace engine
