/*
 * Prepares words for an SVG drawing and writes them as text elements. notes_at runs the whole
 * chain: it wraps the notes, keeps the lines that fit, escapes each and hands it to text_at. Since
 * text_at escapes nothing itself, a direct caller must pass words that are already valid XML.
 */
#include "drawing/svg_text.hpp"

#include "drawing/svg_path.hpp"
#include "model/number.hpp"

namespace drawing::marks {

// The room counts characters of the source, not bytes written, and the dots come on top of it:
// "a&b<c" with room 3 gives "a&amp;b...".
std::string escaped(std::string_view text, std::size_t room) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++shown) {
        if (shown == room) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence; 0 marks a byte that cannot start one.
        std::size_t length = c < 0x80       ? 1
                             : c >> 5 == 6  ? 2
                             : c >> 4 == 14 ? 3
                             : c >> 3 == 30 ? 4
                                            : 0;
        // The length is checked against the end of the text first, so the loop never reads past
        // it.
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        // Overlong forms, UTF-16 surrogates, code points beyond U+10FFFF and U+FFFE, U+FFFF are
        // no characters XML takes.
        if (whole && length > 1) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            whole = c >= 0xc2 && c <= 0xf4 && !(c == 0xe0 && next < 0xa0) &&
                    !(c == 0xed && next >= 0xa0) && !(c == 0xf0 && next < 0x90) &&
                    !(c == 0xf4 && next >= 0x90) &&
                    !(c == 0xef && next == 0xbf && length == 3 &&
                      static_cast<unsigned char>(text[i + 2]) >= 0xbe);
        }
        // Only one byte is skipped, so reading resumes at the very next one: the surrogate ED A0
        // 80 becomes three '?', each counted against the room.
        if (!whole) {
            out += '?';
            ++i;
            continue;
        }
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c < 0x20 || c == 0x7f) {
            out += '?';
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

void text_at(results::TextFile& file, double x, double y, std::string_view words,
             const char* more) {
    file.text("<text");
    attribute(file, "x", x);
    attribute(file, "y", y);
    if (more != nullptr) {
        file.text(" ");
        file.text(more);
    }
    file.text(">");
    file.text(words);
    file.text("</text>\n");
}

// Widths are counted in bytes. With width 5, "aa bb cc" gives "aa bb" and "cc"; a word longer than
// the width keeps a line to itself, uncut.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    // Empty or blank text gives no lines at all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

double notes_at(results::TextFile& file, double x, double y, double step,
                const std::vector<std::string>& notes, std::size_t most, const char* look,
                std::size_t width) {
    std::vector<std::string> lines;
    for (const std::string& note : notes)
        for (const std::string& part : wrapped(note, width)) lines.push_back(part);
    for (std::size_t i = 0; i < lines.size() && i < most; ++i) {
        // True only on the last permitted line, and only when further lines are left out.
        const bool cut = i + 1 == most && lines.size() > most;
        // The mark of the cut takes the place of the words it would push past the width.
        std::string line = lines[i];
        // Four characters are kept free for " ...". A stored line always holds a word, so wrapping
        // it again yields at least one piece.
        if (cut) line = wrapped(line, width > 4 ? width - 4 : 1)[0] + " ...";
        // Escaping comes after wrapping, so that entities such as &amp; neither count towards the
        // width nor get cut.
        text_at(file, x, y, escaped(line, width), look);
        y += step;
    }
    return y;
}

}  // namespace drawing::marks
