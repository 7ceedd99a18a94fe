// AssetFileCheck: which of the designer's text assets a file is (by its folder and ending)
// and whether it still reads with the engine's own reader. The live reload and the
// designer's check both ask here, so "it parses" means the same thing to both.
#pragma once

#include <string>

namespace launcher {

enum class AssetKind {
    None,      // not a designer's text asset (pictures, atlases, sounds...)
    Table,     // plist/*.plist other than the three below
    Texts,     // plist/chinese.plist
    Doors,     // plist/tempdoorInfo.plist, plist/queue.plist
    Waves,     // out/*.plist
    Map,       // map/*.tmx
    Layout,    // UI/**/*.ExportJson
    Particle,  // particle/*.plist
};

// The kind of an asset name relative to a resource root ("out/out11.plist").
AssetKind assetKindOf(const std::string& assetName);
const char* assetKindName(AssetKind kind);

struct AssetCheck {
    bool ok = false;
    std::string message;  // the reader's own complaint when not ok (its last warning or error)
};

// Reads the file at `fullPath` as an asset of `kind` named `assetName`, the way the game
// reads it, without keeping anything. Never throws; a refusal comes back with the reader's
// log line as the message.
AssetCheck checkAssetFile(const std::string& fullPath, const std::string& assetName, AssetKind kind);

} // namespace launcher
