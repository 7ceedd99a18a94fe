/*
 * Turns XML text into a flat sequence of listener callbacks. loadXml fetches the bytes and hands
 * them to loadXmlText, which checks them, builds a TinyXML tree and walks it, calling
 * resolveAttribute for each element between its start and its children. Failures are detected
 * before the walk begins, so a false return means the listener received nothing.
 */
#include "extension/animation/XmlResolver.h"

#include <tinyxml.h>

#include <string>

#include "engine/Data.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/XmlPrecheck.h"

bool XmlResolver::loadXml(const std::string& path, XmlResolverListener* listener)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        engine::logAt(engine::LogLevel::Error, "XmlResolver: animation file \"%s\" not found", path.c_str());
        return false;
    }
    engine::Data data = files->getFileData(path);
    // The pointer stays valid during the call because data lives until this function returns.
    return loadXmlText(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), path.c_str(), listener);
}

bool XmlResolver::loadXmlText(const char* text, std::size_t length, const char* source, XmlResolverListener* listener)
{
    if (!listener) return false;
    if (!text || length == 0) {
        engine::logAt(engine::LogLevel::Error, "XmlResolver: \"%s\" is empty", source);
        return false;
    }
    if (!engine::isValidUtf8(text, length) || !engine::xmlNestingWithin(text, length, kMaxDepth)) {
        engine::logAt(engine::LogLevel::Error, "XmlResolver: \"%s\" is not valid UTF-8 or nests deeper than %d",
                      source, kMaxDepth);
        return false;
    }
    // TinyXML parses a terminated string; a NUL inside the bytes ends the document there.
    std::string terminated(text, length);
    // The strings passed to the listener belong to this tree and die with it on return, so a
    // listener must copy what it keeps.
    TiXmlDocument document;
    document.Parse(terminated.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* element = document.RootElement();
    if (document.Error() || !element) {
        engine::logAt(engine::LogLevel::Error, "XmlResolver: \"%s\" is not well-formed XML (%s, row %d)", source,
                      document.ErrorDesc() ? document.ErrorDesc() : "no root element", document.ErrorRow());
        return false;
    }

    // Depth-first in document order: start and attributes, then the children, then the end.
    while (element) {
        // With a root a that holds b (attribute x) and then c, the calls are: start a, start b,
        // attribute x, end b, start c, end c, end a.
        listener->onResolveElement(element->Value());
        resolveAttribute(element, listener);
        if (const TiXmlElement* child = element->FirstChildElement()) {
            element = child;
            continue;
        }
        // A leaf: end it, then go on with the next sibling or end the parents in turn.
        while (element) {
            listener->onResolveElementEnd(element->Value());
            if (const TiXmlElement* next = element->NextSiblingElement()) {
                element = next;
                break;
            }
            // The root's parent is the document, which ToElement turns into null; that ends both
            // loops.
            const TiXmlNode* parent = element->Parent();
            element = parent ? parent->ToElement() : nullptr;
        }
    }
    return true;
}

void XmlResolver::resolveAttribute(const TiXmlElement* element, XmlResolverListener* listener)
{
    if (!element || !listener) return;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) listener->onResolveAttribute(a->Name(), a->Value());
}
