/*
 * Loads animation files into plain records and name sets that tests can compare. readDat() and
 * readXml() fill the same AnimationRecord: the first lets transferAnimation() decide the field
 * order, the second walks the elements by hand and has to be kept in step with the record's
 * fields. atlasFrameNames() and readBytes() have no error result and return something empty when
 * the file cannot be read, so callers check for that.
 */
#include "AnimationFileReader.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Plist.h"
#include "engine/String.h"
#include "extension/io/IOHelper.h"

namespace animtest {

namespace {

// The fallback is used just for a missing attribute. Text that does not start with a number gives
// 0, and "12px" gives 12.
int32_t intAttribute(const TiXmlElement* e, const char* name, int32_t fallback)
{
    const char* v = e->Attribute(name);
    return v ? static_cast<int32_t>(std::strtol(v, nullptr, 10)) : fallback;
}

migformat::EditorRect rectOf(const TiXmlElement* e)
{
    namespace x = migformat::xml;
    return {intAttribute(e, x::kX, 0), intAttribute(e, x::kY, 0), intAttribute(e, x::kWidth, 0),
            intAttribute(e, x::kHeight, 0)};
}

std::string textAttribute(const TiXmlElement* e, const char* name)
{
    const char* v = e->Attribute(name);
    return v ? v : "";
}

}  // namespace

bool readDat(const std::string& path, migformat::AnimationRecord& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    migformat::RecordStreamSource<IOHelper> source(f);  // the game's record I/O, as the loader reads
    migformat::DatReader<migformat::RecordStreamSource<IOHelper>> reader(source);
    migformat::transferAnimation(reader, out);
    // Has to be asked before the file is closed. Bytes left after the last field make the result
    // false, although out has been filled by then.
    bool consumedAll = source.atEnd();
    std::fclose(f);
    return consumedAll;
}

bool readXml(const std::string& path, migformat::AnimationRecord& out)
{
    namespace x = migformat::xml;
    TiXmlDocument doc;
    if (!doc.LoadFile(path.c_str(), TIXML_ENCODING_UTF8)) return false;
    const TiXmlElement* root = doc.RootElement();
    if (!root || root->ValueStr() != x::kAnimation) return false;
    out.name = textAttribute(root, x::kName);
    for (const TiXmlElement* s = root->FirstChildElement(x::kSprite); s; s = s->NextSiblingElement(x::kSprite)) {
        migformat::ClipRecord clip;
        clip.name = textAttribute(s, x::kName);
        for (const TiXmlElement* fe = s->FirstChildElement(x::kFrame); fe; fe = fe->NextSiblingElement(x::kFrame)) {
            migformat::FrameRecord frame;
            // A frame without a duration lasts one unit, while the other numbers default to 0.
            frame.duration = intAttribute(fe, x::kDuration, 1);
            frame.flag = intAttribute(fe, x::kFlag, 0);
            // Modules keep their document order, a repeated box element replaces the earlier one,
            // and other elements are skipped.
            for (const TiXmlElement* c = fe->FirstChildElement(); c; c = c->NextSiblingElement()) {
                if (c->ValueStr() == x::kModule) {
                    migformat::ModuleRecord m;
                    m.name = textAttribute(c, x::kName);
                    m.x = intAttribute(c, x::kX, 0);
                    m.y = intAttribute(c, x::kY, 0);
                    m.flip = intAttribute(c, x::kFlip, 0);
                    m.rotate = intAttribute(c, x::kRotate, 0);
                    frame.modules.push_back(m);
                } else if (c->ValueStr() == x::kRedRect) {
                    frame.red = rectOf(c);
                } else if (c->ValueStr() == x::kGreenRect) {
                    frame.green = rectOf(c);
                }
            }
            clip.frames.push_back(frame);
        }
        // Clips are appended, so out should come in empty; clips it already holds would stay in
        // front.
        out.clips.push_back(clip);
    }
    return true;
}

std::set<std::string> atlasFrameNames(const std::string& plistPath, std::string* textureFileName)
{
    std::set<std::string> names;
    engine::Dictionary* root = engine::plist::dictionaryFromFile(plistPath);
    if (!root) return names;
    if (auto* frames = dynamic_cast<engine::Dictionary*>(root->objectForKey("frames"))) {
        engine::Array* keys = frames->allKeys();
        for (unsigned int i = 0; keys && i < keys->count(); ++i) {
            if (auto* key = dynamic_cast<engine::String*>(keys->objectAtIndex(i))) names.insert(key->getCString());
        }
    }
    if (textureFileName) {
        auto* meta = dynamic_cast<engine::Dictionary*>(root->objectForKey("metadata"));
        engine::String* tex = meta ? meta->valueForKey("textureFileName") : nullptr;
        *textureFileName = tex ? tex->getCString() : "";
    }
    // Comes after the names are copied into std::string, because the plist objects may be freed
    // here. Other objects waiting in the shared pool go too, so a caller must retain what it still
    // needs.
    engine::AutoreleasePool::shared().drain();
    return names;
}

std::string readBytes(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    // The bytes are appended by count, so zero bytes inside a binary file are kept.
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

}  // namespace animtest
