// The model file reader: fills the input fields of an empty Model from input.txt.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "model/model.hpp"
#include "reader/sources.hpp"

namespace reader {

// Reads input.txt of the working directory into the empty model, telling the observer, when
// one is given, of the lines it reads as far as the reading gets.
void input(model::Model& model);
void input(model::Model& model, Observer& observer);

// Reads an open model file; name is how messages refer to it ("input.txt").
void input(model::Model& model, std::FILE* file, const std::string& name);
void input(model::Model& model, std::FILE* file, const std::string& name, Observer& observer);

// The model's title, from the first bytes of its file (head): the first line that is not blank,
// without its line end and outer blanks and tabs, when it stands before the first marker; empty
// when the file begins with a marker (after blank lines, if any) or holds no text. A byte-order
// mark is no part of it. The reader keeps it in model::Model::title; it is no datum of the net.
// A title that holds a NUL byte is refused there (require_text), name being the file's.
std::string title(std::string_view head, const std::string& name);

// Whether a material's remark, the text after its weight, makes its elements bars: its first
// word is "bar", in any case ("bar  the mast", "BAR", "bar, a strut"). Blanks and tabs before
// the word are passed over.
bool remark_says_bar(std::string_view remark);

// Whether it makes them sliding cables: its first word is "sliding", in the same way.
bool remark_says_sliding(std::string_view remark);

}  // namespace reader
