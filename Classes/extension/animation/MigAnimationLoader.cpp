/*
 * Loads animation templates from a binary .dat or an .xml file into the same tree of animation,
 * clip, frame and module records, and stores it in the shared cache under the prefixed path.
 * loadBin() reads the whole file into plain migformat records and then converts them. load() lets
 * XmlResolver call back into this object, where the parse state decides which open record receives
 * an attribute. Both parse only when the path is not cached yet, and both finish in fillNode(),
 * which instantiates the template from the cache.
 */
#include "extension/animation/MigAnimationLoader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/String.h"
#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigAnimationFormat.h"
#include "extension/animation/MigAnimationRecords.h"
#include "extension/animation/MigSpriteNode.h"
#include "extension/io/IOHelper.h"

namespace {

// The .dat bytes through the game's record I/O, noticing every read that runs past the end.
class RecordSource {
public:
    explicit RecordSource(FILE* file) : file_(file)
    {
        struct stat info;
        // If the size cannot be read it counts as 0, so atEnd() holds at once and the first read
        // marks the data as damaged.
        size_ = fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
    }
    int readInt()
    {
        // Tested before reading, since a returned int cannot signal a short read. At position 10
        // of a 12-byte file, 14 > 12 marks the damage.
        if (position() + 4 > size_) damaged_ = true;
        return IOHelper::readInt(file_);
    }
    std::string readString()
    {
        long long before = position();
        std::string text = IOHelper::readUTF8String(file_);
        // The record reader moves to the end for a length the file cannot back.
        if (before + 4 > size_ || position() - before != 4 + static_cast<long long>(text.size())) damaged_ = true;
        return text;
    }
    bool atEnd() const { return position() >= size_; }
    bool damaged() const { return damaged_; }
    void markDamaged() { damaged_ = true; }

private:
    // Widened to long long so that adding the field size cannot overflow where long has 32 bits.
    long long position() const { return std::ftell(file_); }
    FILE* file_;
    long long size_ = 0;
    bool damaged_ = false;
};

// Runs the shared field order (migformat::transferAnimation) over a RecordSource; reports
// the clip count as the loader's progress marker 4.
class RecordIo {
public:
    explicit RecordIo(RecordSource& source) : source_(source) {}
    void number(int32_t& v) { v = source_.readInt(); }
    void text(std::string& s) { s = source_.readString(); }
    template <class T, class Each>
    void list(std::vector<T>& items, Each each)
    {
        int32_t n = source_.readInt();
        // Depth 0 is the clip list; frame and module lists run inside each() at depths 1 and 2, so
        // the marker is logged once per file.
        if (depth_ == 0) engine::log("MigAnimationLoader::loadBin %d", 4);
        items.clear();
        // Entries are appended one by one while bytes remain: a count the file cannot back
        // costs nothing.
        ++depth_;
        // A count of 0 or less skips the loop and leaves the list empty.
        for (int32_t i = 0; i < n; ++i) {
            if (source_.atEnd()) {
                source_.markDamaged();  // the count promised more entries than the file holds
                break;
            }
            // An entry cut off in the middle stays in the list with whatever its reads returned;
            // the damage flag tells the caller.
            items.emplace_back();
            each(items.back());
        }
        --depth_;
    }

private:
    RecordSource& source_;
    int depth_ = 0;
};

// Rebuilds the plain records as the cache's own tree, in file order, and turns both rectangles
// into node space. The header text is dropped; the paths are set by beginTemplate().
void appendRecord(const migformat::AnimationRecord& parsed, AnimationCache* into)
{
    into->name = parsed.name;
    for (const migformat::ClipRecord& clip : parsed.clips) {
        SpriteCache* sprite = SpriteCache::create();
        sprite->name = clip.name;
        for (const migformat::FrameRecord& f : clip.frames) {
            FrameCache* frame = FrameCache::create();
            frame->duration = f.duration;
            frame->flag = f.flag;
            frame->rectRed = editorRectToNode(static_cast<float>(f.red.x), static_cast<float>(f.red.y),
                                              static_cast<float>(f.red.width), static_cast<float>(f.red.height));
            frame->rectGreen =
                editorRectToNode(static_cast<float>(f.green.x), static_cast<float>(f.green.y),
                                 static_cast<float>(f.green.width), static_cast<float>(f.green.height));
            for (const migformat::ModuleRecord& m : f.modules) {
                ModuleCache* module = ModuleCache::create();
                module->name = m.name;
                module->x = m.x;
                module->y = m.y;
                module->flip = m.flip;
                module->rotate = m.rotate;
                frame->addModule(module);
            }
            sprite->addFrame(frame);
        }
        into->addSprite(sprite);
    }
}

// Decimal text as the files write it; anything that is not a number reads as 0.
int parseInt(const char* value)
{
    if (!value) return 0;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    long long n = std::strtoll(value, nullptr, 10);
    // Values outside int are clamped by sign: "3000000000" becomes INT_MAX. Text after the digits
    // is ignored, so "12px" gives 12.
    if (errno == ERANGE || n > INT_MAX || n < INT_MIN) return n < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(n);
}

// Only the first argument may be null; the second has to be a real string, such as the constants
// in migformat::xml.
bool is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// A full path for fopen: absolute paths as given, asset names through the search paths.
std::string filePathOf(const std::string& pathOrName)
{
    if (!pathOrName.empty() && pathOrName[0] == '/') return pathOrName;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // An asset that is not found gives an empty path, which loadBin() treats like a file that
    // cannot be opened.
    if (!files->isFileExist(pathOrName)) return std::string();
    return files->fullPathForFilename(pathOrName);
}

} // namespace

std::string getTextureNameFromPlist(const std::string& plistPath)
{
    if (!engine::FileUtils::getInstance()->isFileExist(plistPath)) return std::string();
    engine::Dictionary* root = engine::plist::dictionaryFromFile(plistPath);
    if (!root) return std::string();
    // A missing key and a value of another type both end as null here, and so as an empty texture
    // name.
    auto* metadata = dynamic_cast<engine::Dictionary*>(root->objectForKey("metadata"));
    engine::String* texture = metadata ? metadata->valueForKey("textureFileName") : nullptr;
    return texture ? std::string(texture->getCString()) : std::string();
}

// Null becomes an empty prefix, because a std::string must not be built from a null pointer.
MigAnimationLoader::MigAnimationLoader(const char* prefix) : pathPrefix_(prefix ? prefix : "") {}

MigAnimationLoader::~MigAnimationLoader()
{
    engine::safeRelease(openAnimation_);
}

// Makes a record with its paths filled in but no clips. xmlName is the key that cache lookups
// compare, so it must be the full prefixed path.
AnimationCache* MigAnimationLoader::beginTemplate(const std::string& animationPath, const std::string& plistPath)
{
    AnimationCache* record = AnimationCache::create();
    record->xmlName = animationPath;
    record->plistName = plistPath;
    // The name comes from inside the atlas: one that leaves the assets counts as missing (the
    // frame cache logs it when it loads the same atlas).
    record->textureName =
        engine::FileUtils::getInstance()->referencedAssetName(pathPrefix_, getTextureNameFromPlist(plistPath));
    return record;
}

void MigAnimationLoader::fillNode(MigSpriteNode* node, const std::string& animationPath, bool batch)
{
    // Loading with a null node is a preload: the template is cached and nothing is instantiated.
    if (!node) return;
    engine::log("MigAnimationLoader::loadBin before createAnimationFromCache  %s", animationPath.c_str());
    MigAnimationCache::getShared()->createAnimationFromCache(node, animationPath, batch);
    engine::log("MigAnimationLoader::loadBin after createAnimationFromCache  %s", animationPath.c_str());
}

bool MigAnimationLoader::readBinStream(FILE* stream, AnimationCache* into)
{
    if (!stream || !into) return false;
    RecordSource source(stream);
    RecordIo io(source);
    migformat::AnimationRecord parsed;
    migformat::transferAnimation(io, parsed);
    // Converted before the result is judged, so a damaged file still hands over the clips read up
    // to that point.
    appendRecord(parsed, into);
    // Bytes left over after the last field also count as malformed, not only reads past the end.
    return !source.damaged() && source.atEnd();
}

bool MigAnimationLoader::loadBin(MigSpriteNode* node, const char* file, const char* plist, bool batch)
{
    engine::log("MigAnimationLoader::loadBin %d", 5);
    const std::string animationPath = pathPrefix_ + (file ? file : "");
    const std::string plistPath = pathPrefix_ + (plist ? plist : "");
    MigAnimationCache* cache = MigAnimationCache::getShared();

    // The animation path alone is the key: when it is already cached, the plist argument has no
    // effect and the first template's atlas is used.
    if (!cache->getAnimationCache(animationPath)) {
        engine::log("MigAnimationLoader::loadBin %d", 7);
        AnimationCache* record = beginTemplate(animationPath, plistPath);
        engine::log("MigAnimationLoader::loadBin xmlName %s", animationPath.c_str());
        // Read in place: the bytes are those of the asset, without a copy in the saves folder.
        engine::log("MigAnimationLoader::loadBin %d", 1);
        std::string path = filePathOf(animationPath);
        FILE* stream = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
        // Nothing is cached in this case, so a later call tries to open the file again.
        if (!stream) {
            engine::logAt(engine::LogLevel::Error, "MigAnimationLoader: cannot open animation file %s",
                          animationPath.c_str());
        } else {
            engine::log("MigAnimationLoader::loadBin %d", 2);
            if (!readBinStream(stream, record)) {
                engine::logAt(engine::LogLevel::Error,
                              "MigAnimationLoader: %s is truncated or malformed; kept the %d clip(s) that could be read",
                              animationPath.c_str(), static_cast<int>(record->sprites.size()));
            }
            std::fclose(stream);
            engine::log("MigAnimationLoader::loadBin %d", 3);
            // A damaged file is cached too, so its remaining clips are used and later calls do not
            // read it again.
            cache->addAnimationCache(record);
        }
    }
    fillNode(node, animationPath, batch);
    return true;
}

bool MigAnimationLoader::load(MigSpriteNode* node, const char* file, const char* plist, bool batch)
{
    const std::string animationPath = pathPrefix_ + (file ? file : "");
    const std::string plistPath = pathPrefix_ + (plist ? plist : "");
    MigAnimationCache* cache = MigAnimationCache::getShared();

    if (!cache->getAnimationCache(animationPath)) {
        parseState_ = kStateNone;
        // Clears what an earlier walk may have left. The pointer has to be null before the walk,
        // since onResolveElement() ignores an animation element while one is open.
        engine::safeRelease(openAnimation_);
        openSprite_ = nullptr;
        openFrame_ = nullptr;
        openModule_ = nullptr;
        bool parsed = XmlResolver::loadXml(animationPath, this);
        // Tests the tree and not the parse result, so clips gathered before a failure in the
        // document are kept.
        if (openAnimation_) {
            AnimationCache* record = beginTemplate(animationPath, plistPath);
            // The walk filled openAnimation_; keep its clips under the paths of this file.
            openAnimation_->xmlName = record->xmlName;
            openAnimation_->plistName = record->plistName;
            openAnimation_->textureName = record->textureName;
            cache->addAnimationCache(openAnimation_);
            // Gives up the walk's own reference; the cache took another one in
            // addAnimationCache(), so the record lives on.
            engine::safeRelease(openAnimation_);
        } else if (parsed) {
            engine::logAt(engine::LogLevel::Error, "MigAnimationLoader: %s has no \"%s\" element",
                          animationPath.c_str(), migformat::xml::kAnimation);
        }
        // These point into the tree and carry no reference of their own, so they are only cleared,
        // not released.
        openSprite_ = nullptr;
        openFrame_ = nullptr;
        openModule_ = nullptr;
    }
    fillNode(node, animationPath, batch);
    return true;
}

// --- The .xml walk ---------------------------------------------------------------------------

void MigAnimationLoader::onResolveElement(const char* name)
{
    namespace x = migformat::xml;
    // An element that cannot take its place (a clip outside an animation, a second
    // animation) leaves the state as it is, like an unknown element.
    if (is(name, x::kAnimation)) {
        if (openAnimation_) return;
        openAnimation_ = AnimationCache::create();
        // Holds the tree for the length of the walk; load() or the destructor releases it.
        openAnimation_->retain();
        // Attribute callbacks bring no element name, so this state is what tells
        // onResolveAttribute() where a value belongs.
        parseState_ = kStateAnimation;
    } else if (is(name, x::kSprite)) {
        if (!openAnimation_) return;
        openSprite_ = SpriteCache::create();
        openAnimation_->addSprite(openSprite_);
        // Closes the previous clip's frame. Otherwise a module placed directly in the new clip
        // would join the last frame of the one before.
        openFrame_ = nullptr;
        openModule_ = nullptr;
        parseState_ = kStateSprite;
    } else if (is(name, x::kFrame)) {
        if (!openSprite_) return;
        openFrame_ = FrameCache::create();
        openSprite_->addFrame(openFrame_);
        openModule_ = nullptr;
        parseState_ = kStateFrame;
    } else if (is(name, x::kModule)) {
        if (!openFrame_) return;
        openModule_ = ModuleCache::create();
        openFrame_->addModule(openModule_);
        parseState_ = kStateModule;
    } else if (is(name, x::kRedRect) || is(name, x::kGreenRect)) {
        if (!openFrame_) return;
        // Starts afresh, so an attribute left out here does not inherit the value of the previous
        // rectangle.
        pendingRect_ = engine::Rect();
        parseState_ = is(name, x::kRedRect) ? kStateRedRect : kStateGreenRect;
    }
}

void MigAnimationLoader::onResolveElementEnd(const char* name)
{
    namespace x = migformat::xml;
    // Only the state is reset; the open records stay set, so after one module ends the next one
    // still joins the same frame.
    if (is(name, x::kAnimation) || is(name, x::kSprite) || is(name, x::kFrame) || is(name, x::kModule)) {
        parseState_ = kStateNone;
    } else if (is(name, x::kRedRect)) {
        finishRect(true);
    } else if (is(name, x::kGreenRect)) {
        finishRect(false);
    }
}

void MigAnimationLoader::finishRect(bool red)
{
    if (!openFrame_) return;
    // The y attribute was stored negated; the top edge then lies `height` lower.
    engine::Rect rect = pendingRect_;
    // Done at the end of the element because y and height may arrive in either order. With y = 10
    // and height = 30 the stored -10 becomes -40, the bottom edge in y-up space.
    rect.origin.y = pendingRect_.origin.y - pendingRect_.size.height;
    if (red) openFrame_->rectRed = rect;
    else openFrame_->rectGreen = rect;
}

void MigAnimationLoader::onResolveAttribute(const char* name, const char* value)
{
    switch (parseState_) {
    case kStateAnimation: onResolveAnimationAttribute(name, value); break;
    case kStateSprite: onResolveSpriteAttribute(name, value); break;
    case kStateFrame: onResolveFrameAttribute(name, value); break;
    case kStateModule: onResolveModuleAttribute(name, value); break;
    case kStateRedRect: onResolveRectRedAttribute(name, value); break;
    case kStateGreenRect: onResolveRectGreenAttribute(name, value); break;
    // With no element open, the attribute is dropped.
    default: break;
    }
}

void MigAnimationLoader::onResolveAnimationAttribute(const char* name, const char* value)
{
    if (openAnimation_ && is(name, migformat::xml::kName)) openAnimation_->name = value ? value : "";
}

void MigAnimationLoader::onResolveSpriteAttribute(const char* name, const char* value)
{
    if (openSprite_ && is(name, migformat::xml::kName)) openSprite_->name = value ? value : "";
}

void MigAnimationLoader::onResolveFrameAttribute(const char* name, const char* value)
{
    if (!openFrame_) return;
    // An attribute that is absent leaves the value FrameCache::create() gave; one that is present
    // but not a number stores 0.
    if (is(name, migformat::xml::kDuration)) openFrame_->duration = parseInt(value);
    else if (is(name, migformat::xml::kFlag)) openFrame_->flag = parseInt(value);
}

void MigAnimationLoader::onResolveModuleAttribute(const char* name, const char* value)
{
    namespace x = migformat::xml;
    if (!openModule_) return;
    // Flip and rotate codes are stored unchecked. MigAnimationCache::createFrameFromCache() later
    // treats unknown ones as no flip and no turn, so rotate="45" draws the image upright.
    if (is(name, x::kName)) openModule_->name = value ? value : "";
    else if (is(name, x::kX)) openModule_->x = parseInt(value);
    else if (is(name, x::kY)) openModule_->y = parseInt(value);
    else if (is(name, x::kFlip)) openModule_->flip = parseInt(value);
    else if (is(name, x::kRotate)) openModule_->rotate = parseInt(value);
}

void MigAnimationLoader::onResolveRectAttribute(const char* name, const char* value)
{
    namespace x = migformat::xml;
    // Rectangles hold whole numbers: "2.5" is read as 2.
    float v = static_cast<float>(parseInt(value));
    if (is(name, x::kX)) pendingRect_.origin.x = v;
    else if (is(name, x::kY)) pendingRect_.origin.y = -v;
    else if (is(name, x::kWidth)) pendingRect_.size.width = v;
    else if (is(name, x::kHeight)) pendingRect_.size.height = v;
}

// Red and green fill the same pendingRect_; the name of the closing element decides which field of
// the frame receives it.
void MigAnimationLoader::onResolveRectRedAttribute(const char* name, const char* value)
{
    onResolveRectAttribute(name, value);
}

void MigAnimationLoader::onResolveRectGreenAttribute(const char* name, const char* value)
{
    onResolveRectAttribute(name, value);
}
