// XmlResolver: walks an XML document depth-first in document order without recursion and
// reports each element's start, attributes and end to a listener (the animation loader's
// .xml form). Text content is ignored.
#pragma once

#include <cstddef>
#include <string>

class TiXmlElement;

class XmlResolverListener {
public:
    virtual ~XmlResolverListener() = default;
    virtual void onResolveElement(const char* name) = 0;
    virtual void onResolveElementEnd(const char* name) = 0;
    virtual void onResolveAttribute(const char* name, const char* value) = 0;
};

class XmlResolver {
public:
    // Deeper documents are refused before parsing (the DOM parser recurses).
    static constexpr int kMaxDepth = 32;

    // Reads the file through the engine's file utilities and walks it. False, with one log
    // line naming the file, when it is missing, empty or not well-formed XML.
    static bool loadXml(const std::string& path, XmlResolverListener* listener);
    // The same for text already in memory; `source` names it in the log line.
    static bool loadXmlText(const char* text, std::size_t length, const char* source, XmlResolverListener* listener);
    // Reports every attribute of the element in document order.
    static void resolveAttribute(const TiXmlElement* element, XmlResolverListener* listener);
};
