/*
 * Converts between XML property lists and trees of Dictionary, Array and String objects. Reading
 * checks the raw text, lets TinyXML build a document, and then has Reader turn its elements into
 * objects recursively; one bad element rejects the whole file. Scalars all become String objects
 * whose kind records the tag, which lets the writer choose the same tag again. Parsed results are
 * autoreleased, while inside Reader each new object belongs to its caller.
 */
#include "engine/Plist.h"

#include "engine/Array.h"
#include "engine/Base64.h"
#include "engine/Dictionary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "engine/XmlPrecheck.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {
namespace plist {

namespace {

// Bounds the recursion of both Reader and write, with the root value at depth 0.
constexpr int MaxDepth = 200;

// Parsing keeps white space exactly (TinyXML condenses it by default); the previous
// setting is restored for the other TinyXML users.
class KeepWhiteSpace {
public:
    KeepWhiteSpace() : previous_(TiXmlBase::IsWhiteSpaceCondensed()) { TiXmlBase::SetCondenseWhiteSpace(false); }
    ~KeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(previous_); }

private:
    bool previous_;
};

// Concatenated text children (entities already decoded by TinyXML).
std::string textOf(const TiXmlElement* element)
{
    std::string text;
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling())
        if (const TiXmlText* piece = child->ToText()) text += piece->ValueStr();
    return text;
}

// Character references may name surrogates, NUL or code points past U+10FFFF, which the
// parser turns into bytes that are no text; such files are refused.
bool isCleanText(const std::string& text)
{
    // NUL needs its own test because U+0000 is well-formed UTF-8.
    return text.find('\0') == std::string::npos && isValidUtf8(text.data(), text.size());
}

bool hasChildElements(const TiXmlElement* element)
{
    return element->FirstChildElement() != nullptr;
}

// Builds objects from elements by recursion. A null result travels up through each level, which
// releases its half-built container, while error keeps the reason.
struct Reader {
    const char* source;
    std::string error;

    // A new object owned by the caller (not autoreleased), or null with error set.
    Ref* read(const TiXmlElement* element, int depth)
    {
        if (depth > MaxDepth) return fail("nested too deeply");
        const std::string& tag = element->ValueStr();
        if (tag == "dict") return readDict(element, depth);
        if (tag == "array") return readArray(element, depth);
        String::Kind kind;
        std::string text;
        if (tag == "string") kind = String::Kind::Text;
        else if (tag == "integer") kind = String::Kind::Integer;
        else if (tag == "real") kind = String::Kind::Real;
        else if (tag == "date") kind = String::Kind::Date;
        else if (tag == "true" || tag == "false") kind = String::Kind::Boolean;
        else if (tag == "data") kind = String::Kind::Data;
        else return fail("unknown element <" + tag + ">");
        // textOf skips child elements, so without this test their content would vanish silently.
        if (hasChildElements(element)) return fail("element inside <" + tag + ">");

        if (kind == String::Kind::Boolean) {
            // Booleans are stored as "1" or "0", the same text that boolean() creates.
            text = tag == "true" ? "1" : "0";
        } else if (kind == String::Kind::Data) {
            Data bytes;
            if (!base64::decode(textOf(element), bytes)) return fail("bad base64 in <data>");
            // The decoded bytes may hold NUL or any other value, so they skip the text check made
            // for the other kinds.
            text.assign(bytes.buffer().begin(), bytes.buffer().end());
        } else {
            text = textOf(element);
            if (!isCleanText(text)) return fail("character reference to no valid character in <" + tag + ">");
        }
        return new (std::nothrow) String(std::move(text), kind);
    }

    Ref* readDict(const TiXmlElement* element, int depth)
    {
        Dictionary* dictionary = new (std::nothrow) Dictionary();
        if (!dictionary) return fail("out of memory");
        // Children are taken in pairs: the body moves key on to the value element, and the loop
        // step then moves to the next key. For key, integer, key, string it runs twice.
        for (const TiXmlElement* key = element->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (key->ValueStr() != "key") {
                dictionary->release();
                return fail("<" + key->ValueStr() + "> where a <key> belongs");
            }
            const TiXmlElement* valueElement = key->NextSiblingElement();
            if (!valueElement) {
                dictionary->release();
                return fail("key \"" + textOf(key) + "\" has no value");
            }
            if (!isCleanText(textOf(key))) {
                dictionary->release();
                return fail("character reference to no valid character in <key>");
            }
            Ref* value = read(valueElement, depth + 1);
            if (!value) {
                dictionary->release();
                // The nested read reported the failure, so there is no call to fail here.
                return nullptr;
            }
            // The dictionary takes its own reference, and the release below gives up the one from
            // read. If a key occurs twice, the later value replaces the earlier.
            dictionary->setObject(value, textOf(key));
            value->release();
            key = valueElement;
        }
        return dictionary;
    }

    Ref* readArray(const TiXmlElement* element, int depth)
    {
        Array* array = new (std::nothrow) Array();
        if (!array) return fail("out of memory");
        for (const TiXmlElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
            Ref* value = read(item, depth + 1);
            if (!value) {
                array->release();
                return nullptr;
            }
            // The array keeps its own reference, so the one from read is given up straight after.
            array->addObject(value);
            value->release();
        }
        return array;
    }

    Ref* fail(const std::string& why)
    {
        // Just the first reason is kept, so a later call cannot hide the original cause.
        if (error.empty()) error = why;
        return nullptr;
    }
};

// Writer ------------------------------------------------------------------------------

void appendEscaped(std::string& out, const std::string& text)
{
    // Each character is handled once, so the "&" of an inserted entity is not escaped again.
    // Quotes can stay as they are in element text.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
}

void indent(std::string& out, int depth)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Appends value and its children to out, one element per line. It returns false for null, for an
// object that is no String, Dictionary or Array, and for nesting beyond MaxDepth; out then holds a
// partial text that the caller must discard.
bool write(std::string& out, const Ref* value, int depth)
{
    if (depth > MaxDepth) return false;
    if (const String* text = dynamic_cast<const String*>(value)) {
        indent(out, depth);
        const char* tag = "string";
        switch (text->getKind()) {
        case String::Kind::Text: tag = "string"; break;
        case String::Kind::Integer: tag = "integer"; break;
        case String::Kind::Real: tag = "real"; break;
        case String::Kind::Date: tag = "date"; break;
        case String::Kind::Boolean:
            out += text->boolValue() ? "<true/>\n" : "<false/>\n";
            return true;
        case String::Kind::Data:
            // Base64 uses no character that XML reserves, so this text needs no escaping.
            out += "<data>" + base64::encode(text->getString()) + "</data>\n";
            return true;
        }
        out += '<';
        out += tag;
        out += '>';
        appendEscaped(out, text->getString());
        out += "</";
        out += tag;
        out += ">\n";
        return true;
    }
    if (const Dictionary* dictionary = dynamic_cast<const Dictionary*>(value)) {
        indent(out, depth);
        if (dictionary->count() == 0) {
            out += "<dict/>\n";
            return true;
        }
        out += "<dict>\n";
        bool intKeys = dictionary->getKeyType() == Dictionary::KeyType::Int;
        for (const auto& entry : *dictionary) {
            indent(out, depth + 1);
            out += "<key>";
            // XML keys are text, so int key 7 is written as "7" and comes back from Reader as a
            // string key.
            appendEscaped(out, intKeys ? std::to_string(entry.first.getIntKey()) : entry.first.getStrKey());
            out += "</key>\n";
            if (!write(out, entry.second, depth + 1)) return false;
        }
        indent(out, depth);
        out += "</dict>\n";
        return true;
    }
    if (const Array* array = dynamic_cast<const Array*>(value)) {
        indent(out, depth);
        if (array->count() == 0) {
            out += "<array/>\n";
            return true;
        }
        out += "<array>\n";
        for (Ref* item : *array)
            if (!write(out, item, depth + 1)) return false;
        indent(out, depth);
        out += "</array>\n";
        return true;
    }
    return false;
}

} // namespace

// Returns an autoreleased tree, or null after logging the reason. The source is a name for the
// messages and may be null.
Ref* parse(const char* xml, std::size_t length, const char* source)
{
    const char* name = source ? source : "(text)";
    if (!xml || length == 0) {
        logAt(LogLevel::Warning, "Plist: \"%s\" is empty", name);
        return nullptr;
    }
    // Checked on the raw text before TinyXML, which parses nested elements recursively. Reader
    // accepts depths 0 to 200, which is 201 levels, and an outer plist element makes 202, or
    // MaxDepth + 2.
    if (!xmlNestingWithin(xml, length, MaxDepth + 2)) {
        logAt(LogLevel::Warning, "Plist: \"%s\" is nested too deeply", name);
        return nullptr;
    }
    // This covers the raw bytes; character references are decoded later by the parser, so Reader
    // checks the resulting text again.
    if (!isValidUtf8(xml, length)) {
        logAt(LogLevel::Warning, "Plist: \"%s\" is not valid UTF-8", name);
        return nullptr;
    }
    std::string text(xml, length);  // TinyXML wants a terminated string
    TiXmlDocument document;
    {
        // The narrow scope restores the shared TinyXML setting before any of the returns below.
        KeepWhiteSpace keep;
        document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    }
    if (document.Error()) {
        logAt(LogLevel::Warning, "Plist: cannot parse \"%s\": %s (line %d)", name, document.ErrorDesc(),
              document.ErrorRow());
        return nullptr;
    }
    const TiXmlElement* root = document.RootElement();
    // The plist wrapper is optional, so a bare dict or array is accepted too. Of several values
    // inside the wrapper, the first is used.
    if (root && root->ValueStr() == "plist") root = root->FirstChildElement();
    if (!root) {
        logAt(LogLevel::Warning, "Plist: \"%s\" holds no value", name);
        return nullptr;
    }
    Reader reader{name, std::string()};
    Ref* value = reader.read(root, 0);
    if (!value) {
        logAt(LogLevel::Warning, "Plist: \"%s\" is damaged: %s", name, reader.error.c_str());
        return nullptr;
    }
    // Reader returns an owned object; autorelease gives up that reference, so callers must retain
    // the value if they want to keep it.
    value->autorelease();
    return value;
}

Ref* readFile(const std::string& pathOrName)
{
    FileUtils* files = FileUtils::getInstance();
    // Asking first keeps a missing file to one warning, since isFileExist does not log a miss but
    // getFileData does.
    if (!files->isFileExist(pathOrName)) {
        logAt(LogLevel::Warning, "Plist: file \"%s\" is missing", pathOrName.c_str());
        return nullptr;
    }
    Data data = files->getFileData(pathOrName);
    if (data.isNull()) {
        logAt(LogLevel::Warning, "Plist: file \"%s\" is empty or unreadable", pathOrName.c_str());
        return nullptr;
    }
    return parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), pathOrName.c_str());
}

Dictionary* dictionaryFromFile(const std::string& pathOrName)
{
    Ref* value = readFile(pathOrName);
    Dictionary* dictionary = dynamic_cast<Dictionary*>(value);
    // A null value was already logged by readFile or parse, so just the wrong type is reported
    // here.
    if (value && !dictionary)
        logAt(LogLevel::Warning, "Plist: \"%s\" does not hold a dict", pathOrName.c_str());
    return dictionary;
}

Array* arrayFromFile(const std::string& pathOrName)
{
    Ref* value = readFile(pathOrName);
    Array* array = dynamic_cast<Array*>(value);
    if (value && !array) logAt(LogLevel::Warning, "Plist: \"%s\" does not hold an array", pathOrName.c_str());
    return array;
}

String* integer(long long value)
{
    return String::create(std::to_string(value), String::Kind::Integer);
}

String* real(double value)
{
    char text[64];
    // Finds the shortest text that reads back as the same number: 0.25 gives "0.2" with one digit,
    // which differs, and "0.25" with two, which matches. Seventeen digits are enough for any
    // finite IEEE double.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return String::create(text, String::Kind::Real);
}

String* boolean(bool value)
{
    return String::create(value ? "1" : "0", String::Kind::Boolean);
}

String* date(const std::string& iso8601)
{
    // The text is stored as given, without checking that it is a date.
    return String::create(iso8601, String::Kind::Date);
}

String* data(const unsigned char* bytes, std::size_t size)
{
    std::string text;
    // A null pointer gives an empty value whatever size says. The explicit size keeps NUL bytes
    // inside the data.
    if (bytes) text.assign(reinterpret_cast<const char*>(bytes), size);
    return String::create(text, String::Kind::Data);
}

std::string toXml(const Ref* root)
{
    std::string body;
    // An empty string signals failure and drops any partial body. It cannot be mistaken for
    // success, because a written document has at least its header.
    if (!root || !write(body, root, 0)) return std::string();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "</plist>\n";
}

bool writeFile(const Ref* root, const std::string& path)
{
    std::string xml = toXml(root);
    // Tested before fopen, whose "wb" mode would empty an existing file even though there is
    // nothing to put in it.
    if (xml.empty()) {
        logAt(LogLevel::Warning, "Plist: nothing to write to \"%s\"", path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        logAt(LogLevel::Warning, "Plist: cannot write \"%s\"", path.c_str());
        return false;
    }
    bool ok = std::fwrite(xml.data(), 1, xml.size(), file) == xml.size();
    // fclose comes first in the expression so that it runs even after a failed write. Its result
    // counts because buffered data may reach the disk only at closing.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) logAt(LogLevel::Warning, "Plist: short write to \"%s\"", path.c_str());
    return ok;
}

} // namespace plist
} // namespace engine
