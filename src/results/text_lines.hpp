// Reading back the text files the programs write (the report, the envelope): a cursor over their
// lines that holds no more of a file than a block and a line, and the small pieces of a line the
// readers take apart. Values are split at blanks rather than cut from columns, because a
// three-digit exponent shifts the rest of a line.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace results {

// A line as a message quotes it: printable, at most 40 characters.
std::string quoted(std::string_view line);

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> words(std::string_view line);

// Whether the whole word is an integer, read into value.
bool whole_integer(std::string_view word, int& value);

// Whether the line is a rule of length hyphens.
bool is_rule(std::string_view line, std::size_t length);

// The lines of a file, each without its line end (a line feed, and a carriage return before
// it), read a block at a time. A line longer than longest characters, or a line after the last
// one the file may hold, ends the reading with a model::DataError naming it.
class Lines {
  public:
    // name: how messages refer to the file; kind: what it is, for the message of a line too long
    // ("a cablenet report"); last: the number of the last line it may hold, and beyond: the
    // message for a line after it.
    Lines(std::FILE* file, const std::string& name, std::size_t longest, std::string kind,
          long long last, std::string beyond);

    // The next line into line; false at the end of the file. Throws model::NameError when the
    // file cannot be read.
    bool next(std::string_view& line);
    // The next line; the file ending first is a model::EndError that says what was still needed.
    std::string_view need(const std::string& what);
    // "name:line: " of the line last read (of the last line at the end of the file, of line 1
    // in an empty file).
    std::string where() const;
    // The number of the line last read; 0 before the first.
    long long number() const { return number_; }

  private:
    static constexpr std::size_t kBlock = 1 << 16;

    bool refill();
    [[noreturn]] void too_long() const;

    std::FILE* file_;
    std::string name_;
    std::size_t longest_;
    std::string kind_;
    long long last_;
    std::string beyond_;
    std::unique_ptr<char[]> block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::string line_;
    long long number_ = 0;
};

// The value of the next line, a summary line "| label ... | value |" of a single word. Throws
// model::EndError at the end of the file and model::DataError for another line, each saying
// that what (in words) was expected.
std::string_view summary_value(Lines& lines, std::string_view label, const char* what);

}  // namespace results
