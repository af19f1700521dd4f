// The words of net.svg: text from the model file made safe for XML, report numbers as written,
// notes wrapped to the title block's width, and a <text> element at a position.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/number.hpp"
#include "results/textfile.hpp"

namespace drawing::marks {

// Text from the model file as XML takes it: markup characters escaped, control characters and
// bytes that are not UTF-8 shown as '?', and at most room characters.
std::string escaped(std::string_view text, std::size_t room);

// <text x y more>words</text> on a line of its own; words are written as they are.
void text_at(results::TextFile& file, double x, double y, std::string_view words,
             const char* more = nullptr);

// Text cut into lines of at most width characters at blanks, for the title block's notes.
std::vector<std::string> wrapped(const std::string& text, std::size_t width);

// Notes of a title block, each wrapped to width characters, a line a step below the other from
// y: at most most lines, the last of them ending in " ..." where lines are left out. Returns the
// y below them.
double notes_at(results::TextFile& file, double x, double y, double step,
                const std::vector<std::string>& notes, std::size_t most, const char* look,
                std::size_t width = 80);

}  // namespace drawing::marks
