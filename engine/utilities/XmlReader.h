#pragma once
// A small reader of XML documents into a tree of elements: the prolog (declaration, comments,
// a document type), one root element, nested elements with attributes, text and CDATA, empty
// elements and the five named entities and character references. Inner text is the element's
// own text, its children's left out. A malformed document is no tree and an error naming the
// line and column. Nothing throws; nesting deeper than 256 levels is refused.
//
// No document type is ever read: declarations, external entities and DTDs are not loaded, and a
// reference to any entity but the five named ones is an error. A reader of outside or authored
// lists may refuse a document type outright (eDocumentType::REFUSE).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // the element's own character data, entities resolved
    std::vector<XmlElement> children;

    // The first child of that name; null when none.
    const XmlElement* Child(std::string_view childName) const;
};

class XmlReader {
public:
    enum class eDocumentType { SKIP, REFUSE };
    // The root element, or none with `error` set ("line 3, column 7: ...").
    static std::optional<XmlElement> Parse(std::string_view text, std::string& error,
                                           eDocumentType documentType = eDocumentType::SKIP);
};

}  // namespace engine
