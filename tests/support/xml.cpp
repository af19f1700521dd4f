/*
 * Reads XML by recursive descent: one index moves forward through the text, each routine consumes
 * what it recognises, and the first fault throws with that index as its byte offset. Elements come
 * back by value and are moved into their parent's children, so the finished tree owns everything.
 * The lookups afterwards walk that tree depth first and return pointers into it, which hold only
 * while the tree lives unchanged.
 */
#include "support/xml.hpp"

#include <sstream>
#include <stdexcept>

namespace support {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

class Parser {
  public:
    explicit Parser(const std::string& text) : s_(text) {}

    XmlElement document() {
        if (s_.compare(0, 5, "<?xml") == 0) {
            // What stands between the opening and the first "?>" is skipped without being looked
            // at.
            const std::size_t end = s_.find("?>");
            if (end == std::string::npos) fail("unclosed declaration");
            i_ = end + 2;
        }
        skip_misc();
        if (i_ >= s_.size() || s_[i_] != '<') fail("no root element");
        XmlElement root = element();
        skip_misc();
        // Trailing blanks and comments are already consumed, so whatever is left is a second root
        // or stray text.
        if (i_ != s_.size()) fail("content after the root element");
        return root;
    }

  private:
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("XML fault at byte " + std::to_string(i_) + ": " + why);
    }

    void skip_spaces() {
        while (i_ < s_.size() && is_space(s_[i_])) ++i_;
    }

    // Blanks and comments between the declaration, the root and the end.
    void skip_misc() {
        for (;;) {
            skip_spaces();
            // The index may equal the size here; compare accepts that position and finds an empty
            // remainder, which ends the loop.
            if (s_.compare(i_, 4, "<!--") != 0) return;
            comment();
        }
    }

    void comment() {
        // The search starts behind the four opening characters, so the dashes of "<!-->" cannot
        // serve as its own end.
        const std::size_t end = s_.find("-->", i_ + 4);
        if (end == std::string::npos) fail("unclosed comment");
        i_ = end + 3;
    }

    std::string name() {
        const std::size_t start = i_;
        while (i_ < s_.size() && is_name_char(s_[i_])) ++i_;
        if (i_ == start) fail("expected a name");
        return s_.substr(start, i_ - start);
    }

    // An entity after '&': a named one of XML's five or a character reference.
    void entity() {
        const std::size_t end = s_.find(';', i_);
        // The ';' may stand at most 10 bytes after the '&', which leaves room for "&#x10FFFF;" and
        // keeps a lone '&' from pairing with a semicolon far away.
        if (end == std::string::npos || end - i_ > 10) fail("bare '&'");
        const std::string body = s_.substr(i_ + 1, end - i_ - 1);
        const bool named =
            body == "lt" || body == "gt" || body == "amp" || body == "quot" || body == "apos";
        bool numeric = false;
        if (body.size() > 1 && body[0] == '#') {
            const bool hex = body[1] == 'x';
            // At least one digit must follow the prefix: "#38" and "#x26" pass, "#" and "#x" do
            // not.
            numeric = body.size() > (hex ? 2u : 1u);
            for (std::size_t k = hex ? 2 : 1; k < body.size(); ++k) {
                const char c = body[k];
                const bool digit = c >= '0' && c <= '9';
                const bool hex_digit = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
                if (!digit && !(hex && hex_digit)) numeric = false;
            }
        }
        if (!named && !numeric) fail("unknown entity &" + body + ";");
        i_ = end + 1;
    }

    // Expects the index on '<' and leaves it just past the element's last '>'. Nested elements
    // recurse, so the call depth follows the nesting of the document.
    XmlElement element() {
        ++i_;  // '<'
        XmlElement node;
        node.name = name();
        for (;;) {
            // Remembered to tell whether blanks came before the next attribute. The check waits
            // until '/' and '>' are ruled out, since <a/> and <a> need no blank, while a="1"b="2"
            // is refused.
            const std::size_t before = i_;
            skip_spaces();
            if (i_ >= s_.size()) fail("unclosed tag <" + node.name);
            if (s_[i_] == '/') {
                if (s_.compare(i_, 2, "/>") != 0) fail("expected '/>'");
                i_ += 2;
                return node;
            }
            if (s_[i_] == '>') {
                ++i_;
                break;
            }
            if (i_ == before) fail("attributes must be separated by blanks");
            std::string key = name();
            // Checked before the value is read, so the names within one element stay unique and a
            // lookup has a single answer.
            if (node.attribute(key) != nullptr) fail("repeated attribute " + key);
            skip_spaces();
            if (i_ >= s_.size() || s_[i_] != '=') fail("expected '=' after " + key);
            ++i_;
            skip_spaces();
            if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\''))
                fail("unquoted attribute " + key);
            // Only the same quote character ends the value; the other kind is ordinary text inside
            // it.
            const char quote = s_[i_++];
            const std::size_t start = i_;
            while (i_ < s_.size() && s_[i_] != quote) {
                if (s_[i_] == '<') fail("'<' in attribute " + key);
                if (s_[i_] == '&') {
                    entity();
                } else {
                    ++i_;
                }
            }
            if (i_ >= s_.size()) fail("unclosed attribute " + key);
            // The value is copied raw, entities included. The key can be moved because no later
            // message uses it.
            node.attributes.emplace_back(std::move(key), s_.substr(start, i_ - start));
            ++i_;
        }
        // Content up to the matching end tag.
        for (;;) {
            if (i_ >= s_.size()) fail("no end tag for <" + node.name + ">");
            // Comments and end tags are tested before a plain '<'; otherwise they would be read as
            // child elements and fail for want of a name.
            if (s_.compare(i_, 4, "<!--") == 0) {
                comment();
            } else if (s_.compare(i_, 2, "</") == 0) {
                i_ += 2;
                const std::string closing = name();
                if (closing != node.name) fail("</" + closing + "> closes <" + node.name + ">");
                skip_spaces();
                if (i_ >= s_.size() || s_[i_] != '>') fail("expected '>'");
                ++i_;
                return node;
            } else if (s_[i_] == '<') {
                node.children.push_back(element());
            } else if (s_[i_] == '&') {
                const std::size_t start = i_;
                entity();
                node.text += s_.substr(start, i_ - start);
            } else {
                // Text on both sides of a child or comment is joined: "a<b/>c" gives the text
                // "ac".
                node.text += s_[i_++];
            }
        }
    }

    // A reference, so the document text must outlive the parser, as it does in parse_xml.
    const std::string& s_;
    std::size_t i_ = 0;
};

// Adds the node before its children, which yields document order and includes the starting element
// itself.
void collect(const XmlElement& node, std::string_view name, std::vector<const XmlElement*>& out) {
    if (node.name == name) out.push_back(&node);
    for (const XmlElement& child : node.children) collect(child, name, out);
}

// Returns the first match in document order, so with a duplicated id the later element is never
// reached.
const XmlElement* find_id(const XmlElement& node, std::string_view id) {
    const std::string* own = node.attribute("id");
    if (own != nullptr && *own == id) return &node;
    for (const XmlElement& child : node.children)
        if (const XmlElement* found = find_id(child, id)) return found;
    return nullptr;
}

}  // namespace

const std::string* XmlElement::attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::all(std::string_view element_name) const {
    std::vector<const XmlElement*> out;
    collect(*this, element_name, out);
    return out;
}

const XmlElement* XmlElement::by_id(std::string_view id) const { return find_id(*this, id); }

XmlElement parse_xml(const std::string& document) { return Parser(document).document(); }

const XmlElement& part(const XmlElement& svg, const char* id) {
    const XmlElement* found = svg.by_id(id);
    if (found == nullptr) throw std::runtime_error(std::string("no element with id ") + id);
    return *found;
}

double number(const XmlElement& element, const char* key) {
    const std::string* value = element.attribute(key);
    if (value == nullptr) throw std::runtime_error(std::string("no attribute ") + key);
    // std::stod reads a leading number and ignores the rest, so "12px" gives 12. Text without a
    // number throws std::invalid_argument, which is not a std::runtime_error.
    return std::stod(*value);
}

std::vector<double> view_box(const XmlElement& svg) {
    const std::string* value = svg.attribute("viewBox");
    if (value == nullptr) throw std::runtime_error("no viewBox");
    std::vector<double> numbers;
    std::istringstream in(*value);
    // Stops at the first item that is not a number; numbers must be separated by blanks, as a
    // comma ends the reading.
    for (double x = 0.0; in >> x;) numbers.push_back(x);
    return numbers;
}

std::string words(const XmlElement& part) {
    std::string all;
    // Takes only the text directly inside each <text>: the content of a nested <tspan> is left
    // out, and entities stay as written.
    for (const XmlElement* text : part.all("text")) all += text->text + "\n";
    return all;
}

}  // namespace support
