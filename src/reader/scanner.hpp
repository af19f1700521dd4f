// Reading the model file as a stream of free-format numbers: blanks and line ends skipped
// before a number, the rest of a line discarded on request, section markers found by a colon in
// column 1. Every failure says where in the file it happened and what was expected there.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace reader {

// What the reader was after, for messages: text, then the number when it is above 0
// ("the X coordinate of node" 3).
struct Field {
    const char* text;
    int number = 0;
};

// A place in the model file, 1-based.
struct Place {
    long long line;
    long long column;
};

class Scanner {
  public:
    // name is how messages refer to the file.
    Scanner(std::FILE* file, std::string name);

    // Skips lines up to and including the next one whose first character is ':'; empty lines
    // and line ends are passed over, a line starting with a blank is not a marker. Returns the
    // line of that marker.
    long long scan(Field section);
    // Discards the rest of the current line with its line end. The file ending right here
    // (nothing at all left) is an error; a last line without a line end is not.
    void skip_line(Field after);
    // Discards a header line, whatever it holds. Returns whether it began with ':', that is
    // whether a marker was taken for the header.
    bool skip_header(Field section);
    // Whether the line the scanner stands on begins with ':'.
    bool at_marker() { return at(0) == ':'; }
    // Moves past the line the scanner stands on, keeping its text without the line end, as
    // scan would pass it over; returns false, moving nothing, where the file ends within the
    // line's first character (scan words that ending).
    bool take_line(std::string& text);
    // An optional sign and decimal digits, signed 32-bit.
    int integer(Field field);
    // An optional sign, digits, optionally a point with digits, optionally an exponent.
    double real(Field field);

    // Where the last number read began.
    Place last_place() const { return last_; }
    // The line the scanner stands on.
    long long line() const { return line_; }
    // "name:line:column: " of a place, to begin a message with.
    std::string where(Place place) const;

  private:
    bool ensure(std::size_t count);
    // The byte offset places ahead, or -1 past the end of the file. Inline for the common
    // case of a byte already in the buffer.
    int at(std::size_t offset) {
        if (pos_ + offset < end_) [[likely]]
            return static_cast<unsigned char>(buffer_[pos_ + offset]);
        return ensure(offset + 1) ? static_cast<unsigned char>(buffer_[pos_ + offset]) : -1;
    }
    void advance(std::size_t count);
    bool discard_line();
    void new_line();
    Place here() const;
    void skip_blanks(Field field, const char* kind);
    std::size_t digits_from(std::size_t offset);
    [[noreturn]] void malformed(Field field, const char* kind, const char* why = nullptr);
    std::string describe(Field field) const;

    std::FILE* file_;
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool exhausted_ = false;
    long long consumed_ = 0;  // bytes of the file before buffer_[0]
    long long line_ = 1;
    long long line_start_ = 0;  // file offset of the current line's first byte
    Place last_{1, 1};
};

}  // namespace reader
