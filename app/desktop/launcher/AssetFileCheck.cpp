/*
 * Sorts asset names into kinds by folder and ending, and tries a file with the engine reader that
 * belongs to its kind. While a file is being read, checkAssetFile holds a ReaderComplaints, which
 * sits in the engine's log sink and keeps the last warning or error. The reader's result decides
 * ok; the kept line only supplies the message of a refusal.
 */
#include "launcher/AssetFileCheck.h"

#include "engine/Data.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/TMXMapInfo.h"
#include "engine/UILayoutParser.h"

namespace launcher {
namespace {

bool endsWith(const std::string& text, const std::string& end)
{
    // The length test comes first because the subtraction would wrap for a text shorter than the
    // ending: "a.tmx" against ".plist" is 5 >= 6, so it stops there.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool startsWith(const std::string& text, const std::string& start)
{
    // Searching backwards from position 0 can match only at index 0, so the rest of the text is
    // not scanned.
    return text.rfind(start, 0) == 0;
}

// Keeps the warnings and errors a reader logs while it lives; the previous sink still sees all.
class ReaderComplaints {
public:
    ReaderComplaints()
    {
        // The sink captures this object, so it must stay in place while installed, and the
        // destructor has to put the previous sink back before last_ is gone.
        previous_ = engine::setLogSink([this](engine::LogLevel level, const char* line) {
            if (level >= engine::LogLevel::Warning) last_ = line;
            if (previous_) previous_(level, line);
        });
    }
    ~ReaderComplaints() { engine::setLogSink(previous_); }
    const std::string& last() const { return last_; }

private:
    engine::LogSink previous_;
    std::string last_;
};

bool readsAsDictionary(const std::string& fullPath)
{
    return engine::plist::dictionaryFromFile(fullPath) != nullptr;
}

bool readsAsLayout(const std::string& fullPath, const std::string& assetName)
{
    const engine::Data data = engine::FileUtils::getInstance()->getFileData(fullPath);
    if (data.isNull()) return false;
    engine::LayoutDescription layout;
    std::string error;
    if (engine::parseUILayout(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), layout, error))
        return true;
    // The parser's reason arrives in error; logging it as a warning is what lets ReaderComplaints
    // pass it on as the message.
    engine::logAt(engine::LogLevel::Warning, "UI layout %s refused: %s", assetName.c_str(), error.c_str());
    return false;
}

bool readsAsParticles(const std::string& fullPath, const std::string& assetName)
{
    engine::Dictionary* dict = engine::plist::dictionaryFromFile(fullPath);
    return dict && engine::ParticleSystem::createWithDictionary(dict, "particle/", assetName) != nullptr;
}

} // namespace

AssetKind assetKindOf(const std::string& name)
{
    if (startsWith(name, "UI/") && endsWith(name, ".ExportJson")) return AssetKind::Layout;
    if (startsWith(name, "map/") && endsWith(name, ".tmx")) return AssetKind::Map;
    // Layouts and maps are settled above since their endings differ; from here on the folder
    // decides. "out/out11.plist" gives Waves, "plist/queue.plist" gives Doors, and a plist in
    // another folder gives None.
    if (!endsWith(name, ".plist")) return AssetKind::None;
    if (startsWith(name, "out/")) return AssetKind::Waves;
    if (startsWith(name, "particle/")) return AssetKind::Particle;
    if (!startsWith(name, "plist/")) return AssetKind::None;
    if (name == "plist/chinese.plist") return AssetKind::Texts;
    if (name == "plist/tempdoorInfo.plist" || name == "plist/queue.plist") return AssetKind::Doors;
    return AssetKind::Table;
}

const char* assetKindName(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Table: return "table";
    case AssetKind::Texts: return "texts";
    case AssetKind::Doors: return "door table";
    case AssetKind::Waves: return "wave file";
    case AssetKind::Map: return "map";
    case AssetKind::Layout: return "layout";
    case AssetKind::Particle: return "particle file";
    case AssetKind::None: break;
    }
    return "file";
}

AssetCheck checkAssetFile(const std::string& fullPath, const std::string& assetName, AssetKind kind)
{
    ReaderComplaints complaints;
    bool ok = false;
    switch (kind) {
    case AssetKind::Table:
    case AssetKind::Texts:
    case AssetKind::Doors:
    case AssetKind::Waves: ok = readsAsDictionary(fullPath); break;
    case AssetKind::Map: ok = engine::TMXMapInfo::create(fullPath) != nullptr; break;
    case AssetKind::Layout: ok = readsAsLayout(fullPath, assetName); break;
    case AssetKind::Particle: ok = readsAsParticles(fullPath, assetName); break;
    case AssetKind::None: ok = true; break;
    }
    AssetCheck result;
    result.ok = ok;
    // A reader that fails without logging still gets a message, such as "out/out11.plist cannot be
    // read". Warnings logged during a successful read are not reported.
    if (!ok) result.message = complaints.last().empty() ? assetName + " cannot be read" : complaints.last();
    return result;
}

} // namespace launcher
