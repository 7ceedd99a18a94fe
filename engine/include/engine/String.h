// String: an immutable text value of property lists and dictionaries, with the engine's
// conversions (C atoi/atof semantics: "12.7" reads as 12 and 12.7; "" reads as 0).
#pragma once

#include "engine/Ref.h"

#include <cstddef>
#include <string>

namespace engine {

class String : public Ref {
public:
    // What the text was written as in a property list; the plist writer writes it back in
    // the same form. Values made in code are Text unless a Plist helper tagged them.
    enum class Kind { Text, Integer, Real, Boolean, Date, Data };

    String() = default;
    explicit String(std::string text, Kind kind = Kind::Text);

    static String* create(const std::string& text);
    static String* create(const std::string& text, Kind kind);
    // printf-style: String::createWithFormat("grade_%d", grade). Any length.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Raw bytes (may contain zero bytes; getCString() then stops at the first one).
    static String* createWithData(const unsigned char* bytes, std::size_t length);

    const char* getCString() const { return text_.c_str(); }
    const std::string& getString() const { return text_; }
    unsigned int length() const { return static_cast<unsigned int>(text_.size()); }
    Kind getKind() const { return kind_; }

    // Leading integer after optional spaces and sign; anything else stops it. Out of range
    // values are clamped to the int range instead of being undefined.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0" and "false"; true for everything else.
    bool boolValue() const;

    // True when other is a String with the same bytes (the kind is not compared).
    bool isEqual(const Ref* other) const;
    // strcmp-like: negative, zero or positive.
    int compare(const char* text) const;

private:
    std::string text_;
    Kind kind_ = Kind::Text;
};

} // namespace engine
