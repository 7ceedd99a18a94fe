// UILayoutParser: turns the JSON text of a UI layout into a plain description tree,
// checking types and limits (engine/src/ui/LAYOUT_FORMAT.md).
#pragma once

#include "engine/UIWidgetDescription.h"

#include <cstddef>
#include <string>

namespace engine {

namespace layout_limits {
constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;
constexpr int kMaxWidgets = 4096;
constexpr int kMaxDepth = 64;
constexpr float kMaxCoordinate = 100000.0f;
constexpr float kMaxScale = 1000.0f;
constexpr size_t kMaxTextBytes = 4096;
constexpr float kMaxGlyphSide = 1024.0f;
constexpr float kMinFontSize = 1.0f;
constexpr float kMaxFontSize = 256.0f;
constexpr float kMaxLabelBoxSide = 4096.0f;
} // namespace layout_limits

// Parses `length` bytes of layout text. On failure returns false and sets `error` to a short
// reason that names the offending field (for example "root.children[1].size: not [w, h]");
// `out` is then unspecified. Never throws, never logs: the caller names the file.
bool parseUILayout(const char* text, size_t length, LayoutDescription& out, std::string& error);

} // namespace engine
