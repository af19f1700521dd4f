// A strict little XML reader for checking the drawings: it accepts a well-formed document and
// turns it into a tree, and refuses anything a browser's XML parser would refuse among the
// things a drawing holds (tags, attributes, text, entities, comments, the declaration).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace support {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // values as written
    std::vector<XmlElement> children;
    std::string text;  // character data directly inside, entities as written

    // The value of an attribute, or nullptr.
    const std::string* attribute(std::string_view key) const;
    // This element and its descendants with that name, in document order.
    std::vector<const XmlElement*> all(std::string_view element_name) const;
    // The element with that id attribute, or nullptr.
    const XmlElement* by_id(std::string_view id) const;
};

// Parses a whole document: an optional declaration, comments, one root element. Throws
// std::runtime_error naming the byte offset of the first fault: an unclosed or mismatched tag, an
// unquoted or repeated attribute, a '<' or a bare '&' in text, anything after the root.
XmlElement parse_xml(const std::string& document);

// The element of the drawing with the given id; std::runtime_error when there is none.
const XmlElement& part(const XmlElement& svg, const char* id);

// An attribute read as a number; std::runtime_error when it is missing.
double number(const XmlElement& element, const char* key);

// The four numbers of the viewBox of a drawing; fewer when it has not four.
std::vector<double> view_box(const XmlElement& svg);

// The joined text of every <text> of a part, a line each.
std::string words(const XmlElement& part);

}  // namespace support
