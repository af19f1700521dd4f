/*
 * Turns arbitrary bytes into valid UTF-8 and writes the members that documents and element objects
 * share. Text goes through utf8_text, called by Json::text before the string reaches rapidjson.
 * The two member writers open and close no object, so the caller must have one open.
 */
#include "export/json.hpp"

namespace exporting {

namespace {

// The length of the UTF-8 character at text[i], 0 where none begins there: no overlong form, no
// UTF-16 surrogate, nothing beyond U+10FFFF.
std::size_t character_length(std::string_view text, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // ASCII returns here; past the length test below at least two bytes exist, which makes the
    // read of text[i + 1] safe.
    if (c < 0x80) return 1;
    const std::size_t length = c >> 5 == 6 ? 2 : c >> 4 == 14 ? 3 : c >> 3 == 30 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
    const unsigned char next = static_cast<unsigned char>(text[i + 1]);
    // The second byte settles what the lead byte leaves open: e0 80 would be overlong, ed a0 a
    // surrogate, f4 90 beyond U+10FFFF.
    const bool valid = c >= 0xc2 && c <= 0xf4 && !(c == 0xe0 && next < 0xa0) &&
                       !(c == 0xed && next >= 0xa0) && !(c == 0xf0 && next < 0x90) &&
                       !(c == 0xf4 && next >= 0x90);
    return valid ? length : 0;
}

}  // namespace

std::string utf8_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = character_length(text, i);
        if (length == 0) {
            out += "\xef\xbf\xbd";
            // Advances one byte, not the length the lead byte promised, so a valid character right
            // after a broken one is kept.
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void head(Json& json, const char* format, const model::Model& model) {
    json.key("format");
    json.text(format);
    json.key("version");
    json.integer(1);
    json.key("title");
    json.text(model.title);
}

void element_members(Json& json, const model::Model& model, int e) {
    const model::Element& element = model.elements(e);
    json.key("element");
    json.integer(e);
    json.key("node_1");
    json.integer(element.end_nodes(1));
    json.key("node_2");
    json.integer(element.end_nodes(2));
    json.key("material");
    json.integer(element.material);
    json.key("type");
    json.text(model.materials(element.material).bar ? "bar" : "cable");
}

}  // namespace exporting
