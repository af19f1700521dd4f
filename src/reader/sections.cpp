#include "reader/sections.hpp"

#include <cstddef>
#include <optional>
#include <string>

#include "model/errors.hpp"

namespace reader {

namespace {

// A CR is a blank too: a file converted twice ends its lines in CR CR LF, and one CR is left.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The name in one spelling: lower case, no outer blanks, inner runs of blanks one blank.
std::string spelling(std::string_view text) {
    std::string result;
    bool blank = false;
    for (const char c : text) {
        if (is_blank(c)) {
            blank = true;
            continue;
        }
        if (blank && !result.empty()) result += ' ';
        blank = false;
        result += lower(c);
    }
    return result;
}

// The marker as written, cut where it runs long.
std::string quoted(std::string_view text) {
    constexpr std::size_t longest = 40;
    if (text.size() <= longest) return "\":" + std::string(text) + "\"";
    return "\":" + std::string(text.substr(0, longest)) + "...\"";
}

// The markers of sections[first..last], for a message: ":A"; ":A" or ":B"; ":A", ":B" or ":C".
std::string expected(const std::vector<NamedSection>& sections, std::size_t first,
                     std::size_t last) {
    std::vector<std::string> names;
    for (std::size_t s = first; s <= last; ++s)
        names.push_back("\":" + std::string(sections[s].name) + "\"");
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

bool names(std::string_view text, std::string_view name) {
    return spelling(text) == spelling(name);
}

void sections(Scanner& in, const std::vector<NamedSection>& sections) {
    // A marker read whose section is still to come, and the first section it may open: those
    // from there on are optional up to the one the walk has come to.
    std::optional<Marker> pending;
    std::size_t first = 0;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const NamedSection& section = sections[s];
        if (!pending) {
            first = s;
            pending = in.marker();
            if (!pending) {
                if (section.presence == Presence::closing) return;
                if (section.presence == Presence::optional) continue;
                in.ends_before(section.field);
            }
        }
        if (names(pending->text, section.name)) {
            const long long line = pending->line;
            pending.reset();
            section.read(line);
            continue;
        }
        if (section.presence == Presence::optional && s + 1 < sections.size()) continue;
        throw model::DataError(in.where(Place{pending->line, 1}) + "expected the marker " +
                               expected(sections, first, s) + ", found " + quoted(pending->text) +
                               in.hints());
    }
}

}  // namespace reader
