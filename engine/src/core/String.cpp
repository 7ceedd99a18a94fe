/*
 * Wraps a std::string in a reference-counted object. The static creators end in the two-argument
 * create, which autoreleases the new object, so a caller that keeps it must retain it. The numeric
 * readers parse the text afresh on each call.
 */
#include "engine/String.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {

String::String(std::string text, Kind kind) : text_(std::move(text)), kind_(kind) {}

String* String::create(const std::string& text)
{
    return create(text, Kind::Text);
}

String* String::create(const std::string& text, Kind kind)
{
    // With nothrow a failed object allocation yields null, which the creators pass on to the
    // caller.
    String* value = new (std::nothrow) String(text, kind);
    if (value) value->autorelease();
    return value;
}

String* String::createWithFormat(const char* format, ...)
{
    if (!format) return create(std::string());
    char small[256];
    va_list args;
    va_start(args, format);
    int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (needed < 0) return create(std::string());
    // The returned length leaves out the terminator: 255 characters fit in small, 256 take the
    // second pass.
    if (static_cast<std::size_t>(needed) < sizeof small) return create(std::string(small, needed));

    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    // The first pass used up args, so the list must be started again.
    va_start(args, format);
    std::vsnprintf(&text[0], text.size(), format, args);
    va_end(args);
    text.resize(static_cast<std::size_t>(needed));
    return create(text);
}

String* String::createWithData(const unsigned char* bytes, std::size_t length)
{
    if (!bytes) return create(std::string());
    return create(std::string(reinterpret_cast<const char*>(bytes), length));
}

int String::intValue() const
{
    // strtol instead of atoi: the same parse, but overflow is defined (clamped).
    long value = std::strtol(text_.c_str(), nullptr, 10);
    // Matters where long is wider than int: "3000000000" becomes 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

unsigned int String::uintValue() const
{
    return static_cast<unsigned int>(intValue());
}

float String::floatValue() const
{
    return static_cast<float>(std::strtod(text_.c_str(), nullptr));
}

double String::doubleValue() const
{
    return std::strtod(text_.c_str(), nullptr);
}

bool String::boolValue() const
{
    // The match is exact, so "False" and "0.0" count as true.
    return !(text_.empty() || text_ == "0" || text_ == "false");
}

bool String::isEqual(const Ref* other) const
{
    // The cast gives null for a null pointer or another Ref type, so both compare unequal.
    const String* text = dynamic_cast<const String*>(other);
    return text && text->text_ == text_;
}

int String::compare(const char* text) const
{
    return std::strcmp(text_.c_str(), text ? text : "");
}

} // namespace engine
