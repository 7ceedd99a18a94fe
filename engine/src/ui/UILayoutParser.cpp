// Layout JSON -> description tree. Every field is type-checked by hand so that no
// exception leaves the parser and every refusal names the field it is about.
#include "engine/UILayoutParser.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

using Json = nlohmann::json;
namespace lim = layout_limits;

// Brackets nested deeper than widgets can need are refused before the JSON parser sees
// them, so hostile files cannot make any later recursion deep.
constexpr int kMaxJsonNesting = lim::kMaxDepth * 2 + 8;

// Turns layout text into a LayoutDescription, or returns false with an error text. parseUILayout()
// checks the length, has this scan measure bracket depth, parses the JSON and hands the document
// to Parser, which reads the file's own fields and then the widget tree by recursion. An absent
// optional key leaves the value already in the description, while a bad value ends the whole
// parse. Keys that nobody looks up pass without an error. The description is filled in place, so
// after a false return it may be half written and must not be used.
bool nestingWithinLimit(const char* text, size_t length)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            // Without this, brackets later in the same string would be counted as nesting.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // A widget level costs two brackets, one for its object and one for its children list,
            // which is where kMaxDepth * 2 comes from. The extra 8 leave room for the file's own
            // object and for lists or pictures inside a widget.
            if (++depth > kMaxJsonNesting) return false;
        } else if (c == ']' || c == '}') {
            // Brackets are not matched by type here; "[}" passes this scan and is left for the
            // JSON parser to refuse.
            --depth;
        }
    }
    return true;
}

// Holds only references to the caller's description and error text, so both must outlive it. A
// method that returns false has already set the error through fail(), and its callers just hand
// the false upwards. The first refusal met is therefore the one reported.
class Parser {
public:
    Parser(LayoutDescription& out, std::string& error) : out_(out), error_(error) {}

    bool parseFile(const Json& doc)
    {
        if (!doc.is_object()) return fail("", "the file is not a JSON object");
        // Both format and version may be missing; they are refused only when present with another
        // value.
        if (const Json* f = find(doc, "format")) {
            if (!f->is_string() || f->get_ref<const std::string&>() != "ashgrove-layout")
                return fail("format", "not \"ashgrove-layout\"");
        }
        if (const Json* v = find(doc, "version")) {
            // Must be written as an integer: 1.0 is stored as a floating-point number and is
            // refused.
            if (!v->is_number_integer() || v->get<long long>() != 1) return fail("version", "only version 1 is known");
        }
        if (const Json* d = find(doc, "designSize")) {
            if (!readSize(*d, "designSize", out_.designSize)) return false;
        }
        // The atlas list, the widget count and the root are reset so that a description used
        // before carries nothing over. designSize is different: without its key it keeps what the
        // caller had in it.
        out_.atlases.clear();
        if (const Json* a = find(doc, "atlases")) {
            if (!a->is_array()) return fail("atlases", "not a list of strings");
            for (const Json& entry : *a) {
                if (!entry.is_string() || entry.get_ref<const std::string&>().empty())
                    return fail("atlases", "not a list of strings");
                out_.atlases.push_back(entry.get<std::string>());
            }
        }
        const Json* root = find(doc, "root");
        if (!root) return fail("root", "missing");
        out_.widgetCount = 0;
        out_.root = WidgetDescription();
        return parseWidget(*root, "root", 1, out_.root);
    }

private:
    LayoutDescription& out_;
    std::string& error_;

    // Always returns false, so that a check can refuse in a single return statement. A full
    // message reads like "root.children[2].size: negative size"; an empty field leaves out the
    // prefix.
    bool fail(const std::string& field, const char* reason)
    {
        error_ = field.empty() ? std::string(reason) : field + ": " + reason;
        return false;
    }

    // The pointer leads into the parsed document and is good only while that document exists. Null
    // means the key is absent; a key holding a JSON null gives a pointer, and the readers then
    // refuse it by type.
    static const Json* find(const Json& object, const char* key)
    {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    static std::string sub(const std::string& path, const char* key) { return path + "." + key; }

    // Takes whole and fractional numbers from -limit to limit, both ends included, and leaves out
    // untouched on refusal.
    bool readNumber(const Json& j, const std::string& field, float limit, float& out)
    {
        if (!j.is_number()) return fail(field, "not a number");
        const double v = j.get<double>();
        // Compared as a double before the cast, so a value too large for a float is refused rather
        // than converted.
        if (!std::isfinite(v) || std::fabs(v) > limit) return fail(field, "out of range");
        out = static_cast<float>(v);
        return true;
    }

    bool readBool(const Json& j, const std::string& field, bool& out)
    {
        if (!j.is_boolean()) return fail(field, "not true or false");
        out = j.get<bool>();
        return true;
    }

    // Accepts floating-point numbers with a whole value, so 255.0 passes where 254.5 does not. On
    // a range failure out already holds the bad value, which is why callers read into a local and
    // copy it afterwards.
    bool readInt(const Json& j, const std::string& field, long long lo, long long hi, long long& out)
    {
        if (j.is_number_integer()) {
            out = j.get<long long>();
        } else if (j.is_number_float()) {
            const double v = j.get<double>();
            // The bound lies just under 2^53, up to which a double holds every whole number
            // exactly, and it also keeps the cast to long long within range.
            if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 9.0e15) return fail(field, "not an integer");
            out = static_cast<long long>(v);
        } else {
            return fail(field, "not an integer");
        }
        if (out < lo || out > hi) return fail(field, "out of range");
        return true;
    }

    bool readString(const Json& j, const std::string& field, std::string& out)
    {
        if (!j.is_string()) return fail(field, "not a string");
        const std::string& s = j.get_ref<const std::string&>();
        // The limit counts bytes, not characters, so text outside ASCII reaches it sooner.
        if (s.size() > lim::kMaxTextBytes) return fail(field, "text too long");
        out = s;
        return true;
    }

    bool readPair(const Json& j, const std::string& field, float limit, float& a, float& b)
    {
        if (!j.is_array() || j.size() != 2) return fail(field, "not a pair [a, b]");
        // The first number may already be stored when the second is refused, so a and b count only
        // after a true return.
        return readNumber(j[0], field, limit, a) && readNumber(j[1], field, limit, b);
    }

    bool readSize(const Json& j, const std::string& field, Size& out)
    {
        float w = 0, h = 0;
        if (!readPair(j, field, lim::kMaxCoordinate, w, h)) return false;
        // readNumber() limits only the magnitude, so the sign needs its own test. A zero side is
        // accepted.
        if (w < 0 || h < 0) return fail(field, "negative size");
        out = Size(w, h);
        return true;
    }

    bool readColor(const Json& j, const std::string& field, Color3B& out)
    {
        if (!j.is_array() || j.size() != 3) return fail(field, "not [r, g, b]");
        // Collected in a local, so the colour changes only when all three parts are good.
        long long c[3];
        for (int i = 0; i < 3; ++i) {
            if (!readInt(j[i], field, 0, 255, c[i])) return false;
        }
        out = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
        return true;
    }

    bool readByte(const Json& j, const std::string& field, uint8_t& out)
    {
        long long v = 0;
        if (!readInt(j, field, 0, 255, v)) return false;
        out = static_cast<uint8_t>(v);
        return true;
    }

    bool readPicture(const Json& j, const std::string& field, PictureDescription& out)
    {
        if (!j.is_object()) return fail(field, "not a picture {\"frame\": ...} or {\"file\": ...}");
        const Json* frame = find(j, "frame");
        const Json* file = find(j, "file");
        // Equal results mean both keys are there or neither is; {} is refused just like an object
        // with frame and file together.
        if ((frame != nullptr) == (file != nullptr)) return fail(field, "needs exactly one of frame or file");
        // makeWidget() loads a picture only if present is set, so a missing key never leads to a
        // load with an empty name.
        out.present = true;
        out.type = frame ? TextureResType::Frame : TextureResType::File;
        if (!readString(frame ? *frame : *file, field, out.name)) return false;
        if (out.name.empty()) return fail(field, "empty picture name");
        return true;
    }

    bool readKind(const Json& j, const std::string& field, WidgetKind& out)
    {
        static const struct { const char* name; WidgetKind kind; } kKinds[] = {
            {"Widget", WidgetKind::Widget},         {"Panel", WidgetKind::Panel},
            {"ImageView", WidgetKind::ImageView},   {"Button", WidgetKind::Button},
            {"LabelAtlas", WidgetKind::LabelAtlas}, {"Label", WidgetKind::Label},
        };
        if (!j.is_string()) return fail(field, "not a widget kind");
        const std::string& s = j.get_ref<const std::string&>();
        // The match is exact, capitals included: "Button" is known and "button" is refused.
        for (const auto& k : kKinds) {
            if (s == k.name) {
                out = k.kind;
                return true;
            }
        }
        return fail(field, "unknown widget kind");
    }

    // Takes the character itself or its code, so "0" and 48 give the same result.
    bool readStartChar(const Json& j, const std::string& field, int& out)
    {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            // size() counts bytes, so a character that needs several bytes in UTF-8 is refused
            // here. Such a glyph start can be given as a number from 0 to 255 instead.
            if (s.size() != 1) return fail(field, "not a single character");
            out = static_cast<unsigned char>(s[0]);
            return true;
        }
        long long code = 0;
        if (!readInt(j, field, 0, 255, code)) return false;
        out = static_cast<int>(code);
        return true;
    }

    // Gives the position of the word in names, which the callers cast straight to an enum. The
    // order of the kH and kV tables must therefore match the values of TextHAlignment and
    // TextVAlignment: "right" gives 2.
    bool readAlign(const Json& j, const std::string& field, const char* const names[3], int& out)
    {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            for (int i = 0; i < 3; ++i) {
                if (s == names[i]) {
                    out = i;
                    return true;
                }
            }
        }
        return fail(field, "unknown alignment");
    }

    // Reads the fields that all kinds share. kind comes first, because the touch default below and
    // the switch in parseKindFields() both depend on it.
    bool parseCommon(const Json& j, const std::string& path, WidgetDescription& w)
    {
        const Json* v = nullptr;
        if (!(v = find(j, "kind"))) return fail(sub(path, "kind"), "missing");
        if (!readKind(*v, sub(path, "kind"), w.kind)) return false;
        // Buttons take touches by default and other kinds do not. This has to come before the
        // touchEnabled key is read further down, or it would overwrite the layout's own choice.
        w.touchEnabled = w.kind == WidgetKind::Button;
        if ((v = find(j, "name")) && !readString(*v, sub(path, "name"), w.name)) return false;
        if ((v = find(j, "tag"))) {
            long long tag = 0;
            // The 32-bit bounds make sure that the cast to int below loses nothing.
            if (!readInt(*v, sub(path, "tag"), INT32_MIN, INT32_MAX, tag)) return false;
            w.tag = static_cast<int>(tag);
        }
        if ((v = find(j, "zOrder"))) {
            long long z = 0;
            if (!readInt(*v, sub(path, "zOrder"), INT32_MIN, INT32_MAX, z)) return false;
            w.zOrder = static_cast<int>(z);
        }
        if ((v = find(j, "position")) &&
            !readPair(*v, sub(path, "position"), lim::kMaxCoordinate, w.position.x, w.position.y))
            return false;
        if ((v = find(j, "anchor"))) {
            // Bounded like a coordinate, not to 0..1, so an anchor outside the widget is accepted.
            if (!readPair(*v, sub(path, "anchor"), lim::kMaxCoordinate, w.anchor.x, w.anchor.y)) return false;
            // Without this flag build() leaves the anchor alone, and the widget keeps the one its
            // own init() chose, such as the middle for a UILabel.
            w.hasAnchor = true;
        }
        if ((v = find(j, "size"))) {
            if (!readSize(*v, sub(path, "size"), w.size)) return false;
            w.hasSize = true;
        }
        if ((v = find(j, "scale"))) {
            // A pair scales each axis by itself and a single number scales both: 1.5 gives 1.5 by
            // 1.5. Negative values pass, as only the magnitude is limited.
            if (v->is_array()) {
                if (!readPair(*v, sub(path, "scale"), lim::kMaxScale, w.scaleX, w.scaleY)) return false;
            } else {
                if (!readNumber(*v, sub(path, "scale"), lim::kMaxScale, w.scaleX)) return false;
                w.scaleY = w.scaleX;
            }
        }
        if ((v = find(j, "rotation")) && !readNumber(*v, sub(path, "rotation"), lim::kMaxCoordinate, w.rotation))
            return false;
        if ((v = find(j, "visible")) && !readBool(*v, sub(path, "visible"), w.visible)) return false;
        if ((v = find(j, "touchEnabled")) && !readBool(*v, sub(path, "touchEnabled"), w.touchEnabled)) return false;
        if ((v = find(j, "color")) && !readColor(*v, sub(path, "color"), w.color)) return false;
        if ((v = find(j, "opacity")) && !readByte(*v, sub(path, "opacity"), w.opacity)) return false;
        return true;
    }

    // Looks up only the keys of the widget's own kind, so a "text" on a Panel is ignored without
    // an error. A new field needs a line here and one in makeWidget() to have an effect.
    bool parseKindFields(const Json& j, const std::string& path, WidgetDescription& w)
    {
        const Json* v = nullptr;
        switch (w.kind) {
        case WidgetKind::Widget:
            return true;
        case WidgetKind::ImageView:
            if ((v = find(j, "image")) && !readPicture(*v, sub(path, "image"), w.image)) return false;
            if ((v = find(j, "rect"))) {
                if (!v->is_array() || v->size() != 4) return fail(sub(path, "rect"), "not [x, y, w, h]");
                // Read into a local first, so rect and hasRect are set only once all four numbers
                // have passed. The x and y may be negative; the width and height may be zero but
                // not less.
                float r[4];
                for (int i = 0; i < 4; ++i) {
                    if (!readNumber((*v)[i], sub(path, "rect"), lim::kMaxCoordinate, r[i])) return false;
                }
                if (r[2] < 0 || r[3] < 0) return fail(sub(path, "rect"), "negative size");
                w.rect = Rect(r[0], r[1], r[2], r[3]);
                w.hasRect = true;
            }
            if ((v = find(j, "flipX")) && !readBool(*v, sub(path, "flipX"), w.flipX)) return false;
            if ((v = find(j, "flipY")) && !readBool(*v, sub(path, "flipY"), w.flipY)) return false;
            return true;
        case WidgetKind::Button:
            if ((v = find(j, "normal")) && !readPicture(*v, sub(path, "normal"), w.normal)) return false;
            if ((v = find(j, "pressed")) && !readPicture(*v, sub(path, "pressed"), w.pressed)) return false;
            if ((v = find(j, "disabled")) && !readPicture(*v, sub(path, "disabled"), w.disabled)) return false;
            if ((v = find(j, "pressedZoom")) && !readBool(*v, sub(path, "pressedZoom"), w.pressedZoom)) return false;
            if ((v = find(j, "enabled")) && !readBool(*v, sub(path, "enabled"), w.enabled)) return false;
            if ((v = find(j, "bright")) && !readBool(*v, sub(path, "bright"), w.bright)) return false;
            if ((v = find(j, "flipX")) && !readBool(*v, sub(path, "flipX"), w.flipX)) return false;
            if ((v = find(j, "flipY")) && !readBool(*v, sub(path, "flipY"), w.flipY)) return false;
            return true;
        case WidgetKind::LabelAtlas:
            // charMap and glyphSize are required because the strip cannot be cut into glyphs
            // without them; startChar and text may be left out.
            if (!(v = find(j, "charMap"))) return fail(sub(path, "charMap"), "missing");
            if (!readString(*v, sub(path, "charMap"), w.charMap)) return false;
            if (w.charMap.empty()) return fail(sub(path, "charMap"), "empty");
            if (!(v = find(j, "glyphSize"))) return fail(sub(path, "glyphSize"), "missing");
            if (!readPair(*v, sub(path, "glyphSize"), lim::kMaxGlyphSide, w.glyphSize.width, w.glyphSize.height))
                return false;
            // makeWidget() cuts these to whole numbers, so 12.8 becomes 12. The minimum of 1 keeps
            // a side such as 0.9 from turning into 0.
            if (w.glyphSize.width < 1 || w.glyphSize.height < 1) return fail(sub(path, "glyphSize"), "out of range");
            if ((v = find(j, "startChar")) && !readStartChar(*v, sub(path, "startChar"), w.startChar)) return false;
            if ((v = find(j, "text")) && !readString(*v, sub(path, "text"), w.text)) return false;
            return true;
        case WidgetKind::Label: {
            static const char* const kH[3] = {"left", "center", "right"};
            static const char* const kV[3] = {"top", "center", "bottom"};
            if ((v = find(j, "text")) && !readString(*v, sub(path, "text"), w.text)) return false;
            if ((v = find(j, "font")) && !readString(*v, sub(path, "font"), w.font)) return false;
            if ((v = find(j, "fontSize"))) {
                if (!readNumber(*v, sub(path, "fontSize"), lim::kMaxFontSize, w.fontSize)) return false;
                // readNumber() checks only the magnitude, so the lower end is tested here.
                if (w.fontSize < lim::kMinFontSize) return fail(sub(path, "fontSize"), "out of range");
            }
            if ((v = find(j, "box"))) {
                if (!readSize(*v, sub(path, "box"), w.box)) return false;
                // readSize() allows sides up to the general coordinate limit; label boxes have a
                // limit of their own, applied to each side.
                if (w.box.width > lim::kMaxLabelBoxSide || w.box.height > lim::kMaxLabelBoxSide)
                    return fail(sub(path, "box"), "out of range");
                w.hasBox = true;
            }
            // Shared by both alignments, but readAlign() sets it before each use. With no key,
            // hAlign and vAlign keep the description's defaults.
            int a = 0;
            if ((v = find(j, "hAlign"))) {
                if (!readAlign(*v, sub(path, "hAlign"), kH, a)) return false;
                w.hAlign = static_cast<TextHAlignment>(a);
            }
            if ((v = find(j, "vAlign"))) {
                if (!readAlign(*v, sub(path, "vAlign"), kV, a)) return false;
                w.vAlign = static_cast<TextVAlignment>(a);
            }
            return true;
        }
        case WidgetKind::Panel:
            if ((v = find(j, "backgroundColor"))) {
                if (!readColor(*v, sub(path, "backgroundColor"), w.backgroundColor)) return false;
                // Records that the layout named a colour, since no colour value could itself stand
                // for "not given".
                w.hasBackgroundColor = true;
            }
            if ((v = find(j, "backgroundOpacity")) &&
                !readByte(*v, sub(path, "backgroundOpacity"), w.backgroundOpacity))
                return false;
            if ((v = find(j, "backgroundImage")) &&
                !readPicture(*v, sub(path, "backgroundImage"), w.backgroundImage))
                return false;
            if ((v = find(j, "clipping")) && !readBool(*v, sub(path, "clipping"), w.clipping)) return false;
            return true;
        }
        // readKind() yields only kinds that have a case above, so this return just closes the
        // function.
        return true;
    }

    // Parses one widget and then its children, with the root at depth 1. path grows along the way
    // only to name the place in an error message.
    bool parseWidget(const Json& j, const std::string& path, int depth, WidgetDescription& w)
    {
        if (depth > lim::kMaxDepth) return fail(path, "widgets nested too deep");
        // Counts over the whole tree, not per list: two lists that are each within kMaxWidgets can
        // still be refused together.
        if (++out_.widgetCount > lim::kMaxWidgets) return fail(path, "too many widgets");
        if (!j.is_object()) return fail(path, "not a widget object");
        if (!parseCommon(j, path, w) || !parseKindFields(j, path, w)) return false;
        const Json* children = find(j, "children");
        if (!children) return true;
        if (!children->is_array()) return fail(sub(path, "children"), "not a list of widgets");
        // Tested before the resize, so an overlong list is refused without making room for its
        // descriptions first.
        if (children->size() > static_cast<size_t>(lim::kMaxWidgets))
            return fail(sub(path, "children"), "too many widgets");
        // Sized once, before the recursion, so the reference to w.children[i] handed down stays
        // valid while that child is being filled.
        w.children.resize(children->size());
        for (size_t i = 0; i < children->size(); ++i) {
            // Indexes start at 0, so the root's second child is "root.children[1]".
            const std::string childPath = path + ".children[" + std::to_string(i) + "]";
            if (!parseWidget((*children)[i], childPath, depth + 1, w.children[i])) return false;
        }
        return true;
    }
};

} // namespace

bool parseUILayout(const char* text, size_t length, LayoutDescription& out, std::string& error)
{
    // Cleared first, so the text is empty after a successful parse whatever the caller passed in.
    error.clear();
    if (!text || length == 0) {
        error = "empty file";
        return false;
    }
    if (length > layout_limits::kMaxFileBytes) {
        error = "file larger than 4 MiB";
        return false;
    }
    if (!nestingWithinLimit(text, length)) {
        error = "nested too deep";
        return false;
    }
    // The null argument means no callback, and false turns exceptions off: malformed text comes
    // back as a discarded value, which the next test catches.
    const Json doc = Json::parse(text, text + length, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    Parser parser(out, error);
    return parser.parseFile(doc);
}

} // namespace engine
