// Plist: reads and writes XML property lists. Reading gives Dictionary, Array and String
// values: every scalar becomes a String holding the element's exact text, tagged with its
// form (integer, real, date...); <true/> and <false/> become "1" and "0"; <data> becomes
// the base64-decoded bytes. The writer writes each String back in the form of its tag.
#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <string>

namespace engine {

class Array;
class Dictionary;
class String;

namespace plist {

// The root object (Dictionary, Array or String, autoreleased), or null with a log line
// that names `source` (a file name or any label) when the text is not a property list.
Ref* parse(const char* xml, std::size_t length, const char* source);
// Reads an asset name or an absolute path; null (logged) when missing or unparsable.
Ref* readFile(const std::string& pathOrName);
Dictionary* dictionaryFromFile(const std::string& pathOrName);
Array* arrayFromFile(const std::string& pathOrName);

// Tagged scalars for building lists that are written out (tools, test fixtures).
String* integer(long long value);
String* real(double value);  // shortest text that reads back to the same double
String* boolean(bool value);
String* date(const std::string& iso8601);
String* data(const unsigned char* bytes, std::size_t size);

// The XML text of a property list with root `root` (Dictionary, Array or String); keys
// in the dictionary's order, two-space indentation, text escaped. Empty for null or an
// unsupported object.
std::string toXml(const Ref* root);
// Writes toXml(root) to an absolute path; false (logged) when it cannot be written.
bool writeFile(const Ref* root, const std::string& path);

} // namespace plist
} // namespace engine
