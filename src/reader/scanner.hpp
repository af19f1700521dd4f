// Reading the model file as a stream of free-format numbers: blanks and line ends skipped
// before a number, the rest of a line discarded on request, section markers found by a colon in
// column 1. Every failure says where in the file it happened and what was expected there.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/fingerprint.hpp"

namespace reader {

// What the reader was after, for messages: text, then the number when it is above 0
// ("the X coordinate of node" 3). Small enough to be passed in registers.
struct Field {
    const char* text;
    int number = 0;
};

// A place in the model file, 1-based.
struct Place {
    long long line;
    long long column;
};

// "name:line:column: " of a place in the file name, to begin a message with.
std::string where(const std::string& name, Place place);

// Refuses a text the reader keeps (a title) that holds a NUL byte, at that byte: text begins at
// start in the file name. No text file holds one; a file saved as UTF-16 holds one in every other
// byte. Throws model::DataError.
void require_text(std::string_view text, Place start, const std::string& name);

// A marker line: where it stands, and what follows its ':', without the line end.
struct Marker {
    long long line;
    std::string text;
};

class Scanner {
  public:
    // name is how messages refer to the file.
    Scanner(std::FILE* file, std::string name);

    // Bytes read from the file at a time, and the buffer's first size: a number is always whole
    // in the buffer, so only a number longer than this grows it.
    static constexpr std::size_t chunk = std::size_t{1} << 18;

    // Skips lines up to and including the next one whose first character is ':'; empty lines
    // and line ends are passed over, a line starting with a blank is not a marker. Returns the
    // line of that marker. Where text is given it receives what follows that marker's ':',
    // without the line end.
    long long scan(Field section, std::string* text = nullptr);
    // Skips lines as scan does up to the next marker, and moves past that one too, keeping its
    // text; nothing where the file ends first. For a file whose sections are found by name.
    std::optional<Marker> marker();
    // Throws what scan throws where the file ends before the section's marker.
    [[noreturn]] void ends_before(Field section);
    // Discards the rest of the current line with its line end. The file ending right here
    // (nothing at all left) is an error; a last line without a line end is not.
    void skip_line(Field after);
    // Discards the rest of the current line as skip_line does, returning its text without the
    // line end.
    std::string keep_line(Field after);
    // Discards a header line, whatever it holds. Returns whether it began with ':', that is
    // whether a marker was taken for the header. lines names the data lines that follow ("a
    // node line"), for the messages of entry. Where text is given it receives the line's
    // text without its line end.
    bool skip_header(Field section, const char* lines, std::string* text = nullptr);
    // Whether the line the scanner stands on begins with ':'.
    bool at_marker() { return at(0) == ':'; }
    // Moves past the line the scanner stands on, keeping its text without the line end, as
    // scan would pass it over; returns false, moving nothing, where the file ends within the
    // line's first character (scan words that ending).
    bool take_line(std::string& text);
    // Moves past the rest of the current line with its line end, returning its text without the
    // line end: a text kept (a title), so that a NUL byte in it is refused there (require_text).
    // The file ending right here is an error, as in skip_line.
    std::string rest_of_line(Field after);
    // The first bytes, at most most of them, of the line the scanner stands on, without its line
    // end; the scanner does not move.
    std::string peek_line(std::size_t most);
    // The bytes from the scanner's place on, at most most of them and no more than the buffer
    // holds at its first size (fewer where the file ends); the scanner does not move.
    std::string_view ahead(std::size_t most);
    // An optional sign and decimal digits, signed 32-bit. Like a real, it ends at a blank, a
    // tab, a line end or the end of the file: anything else glued to it makes it malformed.
    int integer(Field field);
    // An optional sign, digits, optionally a point with digits, optionally an exponent.
    double real(Field field);
    // The integer that begins a data line of the section whose header was skipped last: a
    // section marker met there, or the end of the file, is told for what it most likely means.
    int entry(Field field) {
        entry_ = true;
        const int value = integer(field);
        entry_ = false;
        return value;
    }
    // The entry that begins a data line, a number of a table of count entries: outside 1..count
    // an error at its place.
    int index(Field field, const char* what, int count) {
        const int value = entry(field);
        if (value < 1 || value > count) outside(last_, what, value, 1, count);
        return value;
    }
    // Throws NLP::ConstraintError at place: "WHAT VALUE outside LOW..HIGH".
    [[noreturn]] void outside(Place place, const char* what, int value, int low, int high) const;

    // Where the last number read began.
    Place last_place() const { return last_; }
    // The line the scanner stands on.
    long long line() const { return line_; }
    // "name:line:column: " of a place, to begin a message with.
    std::string where(Place place) const;
    // What the reader has seen of the file as a whole that explains most failures in it (a
    // byte-order mark hiding the first marker, a CR without LF taken for a line end), to end a
    // message with: "" or " (...)".
    std::string hints() const;
    // The fingerprint of the file's bytes, once the reading is done: what is left of the file
    // is read first (and only hashed), so that it is taken of the whole file as read, never of
    // a second reading.
    model::Fingerprint fingerprint();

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
    bool discard_line(std::string* kept = nullptr);
    [[noreturn]] void ends_after(Field after);
    void notice_byte_order_mark();
    void rest(std::string& text);
    void unended();
    void new_line();
    Place here() const;
    void skip_blanks(Field field, const char* kind);
    std::size_t digits_from(std::size_t offset);
    bool separates(std::size_t offset);
    std::string quote(bool& lone_cr);
    [[noreturn]] void malformed(Field field, const char* kind, const char* why = nullptr);
    std::string describe(Field field) const;
    const char* cause() const;

    std::FILE* file_;
    std::string name_;
    model::Hasher hasher_;  // of every byte read from the file
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool exhausted_ = false;
    long long consumed_ = 0;  // bytes of the file before buffer_[0]
    long long line_ = 1;
    long long line_start_ = 0;  // file offset of the current line's first byte
    Place last_{1, 1};
    bool hidden_marker_ = false;     // the file begins with a byte-order mark and then ':'
    bool lone_cr_ = false;           // a discarded stretch of the file held a CR without LF
    bool header_like_data_ = false;  // the last header line skipped began like a data line
    const char* lines_ = nullptr;    // what the data lines after that header are
    bool entry_ = false;             // the number being read begins a data line
};

}  // namespace reader
