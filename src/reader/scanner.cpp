#include "reader/scanner.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "model/errors.hpp"

namespace reader {

using model::DataError;
using model::EndError;
using model::NameError;

namespace {

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_blank(int c) { return c == ' ' || c == '\t'; }

// A line's text as kept: a CR before its LF belongs to the line end.
void drop_cr(std::string& text) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
}

// Whether the byte at p may follow a number, p[1] being in the buffer too: see separates.
bool ends_number(const char* p) {
    return *p == ' ' || *p == '\t' || *p == '\n' || (*p == '\r' && p[1] == '\n');
}

}  // namespace

Scanner::Scanner(std::FILE* file, std::string name)
    : file_(file), name_(std::move(name)), buffer_(new char[chunk]), capacity_(chunk) {}

// Makes count bytes from pos_ on available when the file still holds them. Bytes already
// consumed are dropped from the front, so a number never straddles two reads.
bool Scanner::ensure(std::size_t count) {
    while (end_ - pos_ < count) {
        if (exhausted_) return false;
        if (pos_ > 0) {
            std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
            consumed_ += static_cast<long long>(pos_);
            end_ -= pos_;
            pos_ = 0;
        }
        if (end_ == capacity_) {
            // Only a single number longer than the whole buffer gets here.
            std::unique_ptr<char[]> larger(new char[capacity_ * 2]);
            std::memcpy(larger.get(), buffer_.get(), end_);
            buffer_ = std::move(larger);
            capacity_ *= 2;
        }
        const std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, file_);
        hasher_.add(buffer_.get() + end_, got);
        end_ += got;
        if (got == 0) {
            if (std::ferror(file_))
                throw NameError(name_ + ": cannot be read (" + std::strerror(errno) + ")");
            exhausted_ = true;
        }
    }
    return true;
}

model::Fingerprint Scanner::fingerprint() {
    char block[1 << 14];
    while (!exhausted_) {
        const std::size_t got = std::fread(block, 1, sizeof block, file_);
        hasher_.add(block, got);
        if (got == 0) {
            if (std::ferror(file_))
                throw NameError(name_ + ": cannot be read (" + std::strerror(errno) + ")");
            exhausted_ = true;
        }
    }
    return hasher_.fingerprint();
}

void Scanner::advance(std::size_t count) { pos_ += count; }

void Scanner::new_line() {
    ++line_;
    line_start_ = consumed_ + static_cast<long long>(pos_);
}

Place Scanner::here() const {
    return Place{line_, consumed_ + static_cast<long long>(pos_) - line_start_ + 1};
}

std::string where(const std::string& name, Place place) {
    return name + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
}

std::string Scanner::where(Place place) const { return reader::where(name_, place); }

void require_text(std::string_view text, Place start, const std::string& name) {
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return;
    throw DataError(where(name, Place{start.line, start.column + static_cast<long long>(nul)}) +
                    "the title holds a NUL byte (code 0), which is no character of a text file: "
                    "remove it; a file that holds one in every other byte was saved as UTF-16 "
                    "(Unicode): save it as plain text (ANSI or UTF-8)");
}

std::string Scanner::hints() const {
    std::string text;
    if (hidden_marker_)
        text +=
            " (the file starts with a byte-order mark, which hides the marker on line 1: save the "
            "file without it)";
    if (lone_cr_)
        text +=
            " (the file holds a CR without LF, which ends no line here: save it with CR LF or LF "
            "line ends)";
    return text;
}

// Why a section may run out of data lines before its count: the header skipped was the first
// data line, or the count is wrong.
const char* Scanner::cause() const {
    return header_like_data_ ? "is the header line missing?" : "is the count too large?";
}

std::string Scanner::describe(Field field) const {
    std::string text = field.text;
    if (field.number > 0) text += " " + std::to_string(field.number);
    return text;
}

// Some editors put a byte-order mark before the first byte of the text: the first line is then
// no marker, and every section is read from the one after its own.
void Scanner::notice_byte_order_mark() {
    if (consumed_ == 0 && pos_ == 0)
        hidden_marker_ = at(0) == 0xef && at(1) == 0xbb && at(2) == 0xbf && at(3) == ':';
}

void Scanner::ends_before(Field section) {
    throw EndError(where(here()) + "the file ends before the " + describe(section) +
                   " (a line starting with ':')" + hints());
}

long long Scanner::scan(Field section, std::string* text) {
    notice_byte_order_mark();
    for (;;) {
        const int c = at(0);
        if (c < 0) ends_before(section);
        if (c == '\n') {
            advance(1);
            new_line();
            continue;
        }
        if (c == '\r' && at(1) == '\n') {
            advance(2);
            new_line();
            continue;
        }
        const long long line = line_;
        advance(1);
        const Field after{c == ':' ? "the marker ':'" : "a one-character comment line"};
        if (c == ':' && text != nullptr) {
            *text = keep_line(after);
            return line;
        }
        skip_line(after);
        if (c == ':') return line;
    }
}

// A line that is no marker is passed over whole, as scan passes it; a marker's line is kept.
std::optional<Marker> Scanner::marker() {
    notice_byte_order_mark();
    for (;;) {
        if (at(0) < 0) return std::nullopt;
        if (at(0) == ':') break;
        discard_line();
    }
    const long long line = line_;
    advance(1);
    if (at(0) < 0) ends_after(Field{"the marker ':'"});
    Marker found{line, ""};
    rest(found.text);
    return found;
}

void Scanner::ends_after(Field after) {
    throw EndError(where(here()) + "the file ends right after " + describe(after) +
                   "; the line needs a line end" + hints());
}

void Scanner::skip_line(Field after) {
    if (!discard_line()) ends_after(after);
}

std::string Scanner::keep_line(Field after) {
    std::string text;
    if (!discard_line(&text)) ends_after(after);
    drop_cr(text);
    return text;
}

bool Scanner::skip_header(Field section, const char* lines, std::string* text) {
    lines_ = lines;
    const bool marker = at(0) == ':';
    // A header that reads like a data line is most likely the first data line, the header
    // itself missing.
    std::size_t first = 0;
    while (first < 64 && is_blank(at(first))) ++first;
    if (at(first) == '+' || at(first) == '-') ++first;
    header_like_data_ = is_digit(at(first));
    if (text != nullptr) text->clear();
    if (!discard_line(text))
        throw EndError(where(here()) + "the file ends where the header line of the " +
                       describe(section) + " was expected" + hints());
    if (text != nullptr) drop_cr(*text);
    return marker;
}

// kept, where given, receives the bytes passed over before the line feed.
bool Scanner::discard_line(std::string* kept) {
    if (at(0) < 0) return false;
    for (;;) {
        const char* const from = buffer_.get() + pos_;
        const void* found = std::memchr(from, '\n', end_ - pos_);
        if (found != nullptr) {
            const char* const to = static_cast<const char*>(found);
            if (kept != nullptr) kept->append(from, static_cast<std::size_t>(to - from));
            pos_ = static_cast<std::size_t>(to - buffer_.get()) + 1;
            new_line();
            return true;
        }
        unended();
        if (kept != nullptr) kept->append(from, end_ - pos_);
        pos_ = end_;
        if (!ensure(1)) return true;
    }
}

// The rest of the buffer holds no line feed: a long line, or a file whose lines end in a lone
// CR. A CR in the last byte may still have its LF in the next read. Kept out of discard_line,
// which runs for every line.
[[gnu::noinline]] void Scanner::unended() {
    if (end_ - pos_ > 1 && std::memchr(buffer_.get() + pos_, '\r', end_ - pos_ - 1) != nullptr)
        lone_cr_ = true;
}

// Passed over as discard_line passes a line, so that what it notices of the file is noticed here
// too.
bool Scanner::take_line(std::string& text) {
    if (at(0) < 0 || at(1) < 0) return false;
    text.clear();
    discard_line(&text);
    drop_cr(text);
    return true;
}

std::string Scanner::rest_of_line(Field after) {
    if (at(0) < 0) ends_after(after);
    const Place start = here();
    std::string text;
    rest(text);
    require_text(text, start, name_);
    return text;
}

// The rest of the line up to its line end, which the scanner moves past; a CR before the LF is
// part of the line end.
void Scanner::rest(std::string& text) {
    text.clear();
    for (;;) {
        const char* const from = buffer_.get() + pos_;
        const std::size_t left = end_ - pos_;
        const void* found = std::memchr(from, '\n', left);
        if (found != nullptr) {
            const char* const to = static_cast<const char*>(found);
            text.append(from, static_cast<std::size_t>(to - from));
            pos_ = pos_ + static_cast<std::size_t>(to - from) + 1;
            new_line();
            break;
        }
        text.append(from, left);
        pos_ = end_;
        if (!ensure(1)) break;
    }
    drop_cr(text);
}

std::string Scanner::peek_line(std::size_t most) {
    std::string text;
    for (std::size_t i = 0; i < most; ++i) {
        const int c = at(i);
        if (c < 0 || c == '\n') break;
        text += static_cast<char>(c);
    }
    drop_cr(text);
    return text;
}

std::string_view Scanner::ahead(std::size_t most) {
    most = std::min(most, chunk);
    ensure(most);
    return std::string_view(buffer_.get() + pos_, std::min(most, end_ - pos_));
}

// Passes over blanks and line ends before a number; the file ending there is an error.
void Scanner::skip_blanks(Field field, const char* kind) {
    for (;;) {
        // Within the buffer, straight over the bytes; at its end, through at() and a refill.
        const char* p = buffer_.get() + pos_;
        const char* const end = buffer_.get() + end_;
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n')) {
            if (*p == '\n') {
                pos_ = static_cast<std::size_t>(p - buffer_.get()) + 1;
                new_line();
            }
            ++p;
        }
        pos_ = static_cast<std::size_t>(p - buffer_.get());
        const int c = at(0);
        if (is_blank(c)) {
            advance(1);
        } else if (c == '\n') {
            advance(1);
            new_line();
        } else if (c == '\r' && at(1) == '\n') {
            advance(2);
            new_line();
        } else if (c == '\r' && at(1) < 0) {
            // The last line end of a file that lost its LF.
            advance(1);
            new_line();
        } else if (c < 0) {
            std::string message = where(here()) + "the file ends where " + describe(field) + " (" +
                                  kind + ") was expected";
            if (entry_) message += std::string(": ") + cause();
            throw EndError(message + hints());
        } else {
            last_ = here();
            return;
        }
    }
}

std::size_t Scanner::digits_from(std::size_t offset) {
    while (is_digit(at(offset))) ++offset;
    return offset;
}

// Whether what stands offset bytes ahead may follow a number: a blank, a tab, a line end or the
// end of the file. CRs just before a LF or the end of the file belong to the line end: a file
// converted twice has CR CR LF, one that lost its last LF a CR at its end.
bool Scanner::separates(std::size_t offset) {
    const int c = at(offset);
    if (c < 0 || is_blank(c) || c == '\n') return true;
    if (c != '\r') return false;
    std::size_t next = offset + 1;
    while (at(next) == '\r') ++next;
    return at(next) == '\n' || at(next) < 0;
}

// What stands at the number's place, up to the next blank or line end, cut after 24 bytes and
// with the bytes that cannot be shown escaped. lone_cr tells of a CR without its LF in it.
std::string Scanner::quote(bool& lone_cr) {
    std::string found;
    for (std::size_t i = 0;; ++i) {
        if (separates(i)) break;
        const int c = at(i);
        if (i == 24) {
            found += "...";
            break;
        }
        if (c == '\r') lone_cr = true;
        if (c < 0x20 || c >= 0x7f) {
            static const char hex[] = "0123456789abcdef";
            found += "\\x";
            found += hex[c >> 4];
            found += hex[c & 15];
        } else {
            found += static_cast<char>(c);
        }
    }
    return found;
}

// The whole token is quoted: for a value glued to text ("0,5", "1.5.3") that is the value as
// written, not the part after the digits.
void Scanner::malformed(Field field, const char* kind, const char* why) {
    bool lone_cr = false;
    const std::string found = quote(lone_cr);
    std::string message =
        where(last_) + "expected " + kind + " (" + describe(field) + "), found \"" + found + "\"";
    if (why != nullptr) message += std::string(" (") + why + ")";
    if (entry_ && at(0) == ':' && last_.column == 1)
        message += std::string(": a section marker where ") + lines_ + " was expected: " + cause();
    if (lone_cr) lone_cr_ = true;
    throw DataError(message + hints());
}

void Scanner::outside(Place place, const char* what, int value, int low, int high) const {
    throw NLP::ConstraintError(where(place) + what + " " + std::to_string(value) + " outside " +
                               std::to_string(low) + ".." + std::to_string(high) + hints());
}

int Scanner::integer(Field field) {
    skip_blanks(field, "an integer");
    // The common case: a sign and at most nine digits, followed by a blank or a line end, all in
    // the buffer. Anything longer, glued to text or at the buffer's end takes the general way
    // below.
    if (end_ - pos_ > 11) [[likely]] {
        const char* const text = buffer_.get() + pos_;
        const char* p = text;
        const bool negative = *p == '-';
        if (*p == '+' || *p == '-') ++p;
        const char* const digits = p;
        const char* const stop = p + 9;
        int value = 0;
        while (p < stop && is_digit(*p)) {
            value = value * 10 + (*p - '0');
            ++p;
        }
        if (p > digits && ends_number(p)) {
            advance(static_cast<std::size_t>(p - text));
            return negative ? -value : value;
        }
    }
    std::size_t sign = (at(0) == '+' || at(0) == '-') ? 1 : 0;
    const std::size_t end = digits_from(sign);
    if (end == sign || !separates(end)) malformed(field, "an integer");
    const char* text = buffer_.get() + pos_;
    // Accumulated as a negative number so that -2147483648 fits.
    std::int64_t value = 0;
    bool overflow = false;
    for (std::size_t i = sign; i < end; ++i) {
        value = value * 10 - (text[i] - '0');
        if (value < -std::int64_t{2147483648}) {
            overflow = true;
            value = 0;
        }
    }
    const bool negative = text[0] == '-';
    if (!negative) {
        if (value == -std::int64_t{2147483648}) overflow = true;
        value = -value;
    }
    if (overflow) {
        bool lone_cr = false;
        throw NLP::ConstraintError(where(last_) + "integer " + quote(lone_cr) +
                                   " outside -2147483648..2147483647 (" + describe(field) + ")" +
                                   hints());
    }
    advance(end);
    return static_cast<int>(value);
}

double Scanner::real(Field field) {
    skip_blanks(field, "a real");
    // The common case: the whole number in the buffer, well formed and within range. Anything
    // else takes the general way below, which also words the complaint.
    if (end_ - pos_ > 64) [[likely]] {
        const char* const text = buffer_.get() + pos_;
        const char* const limit = text + 64;
        const char* p = text;
        if (*p == '+' || *p == '-') ++p;
        const char* const digits = p;
        while (p < limit && is_digit(*p)) ++p;
        bool good = p > digits;
        if (good && *p == '.') {
            const char* const fraction = ++p;
            while (p < limit && is_digit(*p)) ++p;
            good = p > fraction;
        }
        // Only the bytes text[0..64] are known to be there: an exponent mark at the limit
        // leaves the number to the general way.
        if (good && p < limit && (*p == 'e' || *p == 'E')) {
            ++p;
            if (*p == '+' || *p == '-') ++p;
            const char* const exponent = p;
            while (p < limit && is_digit(*p)) ++p;
            good = p > exponent;
        }
        if (good && p < limit && ends_number(p)) {
            double value = 0.0;
            const char* const first = text + (*text == '+' ? 1 : 0);
            const auto result = std::from_chars(first, p, value, std::chars_format::general);
            if (result.ec == std::errc() && result.ptr == p) {
                advance(static_cast<std::size_t>(p - text));
                return value;
            }
        }
    }
    const std::size_t sign = (at(0) == '+' || at(0) == '-') ? 1 : 0;
    std::size_t end = digits_from(sign);
    if (end == sign) malformed(field, "a real");
    if (at(end) == '.') {
        const std::size_t fraction = digits_from(end + 1);
        if (fraction == end + 1) malformed(field, "a real", "digits must follow the point");
        end = fraction;
    }
    if (at(end) == 'e' || at(end) == 'E') {
        std::size_t exponent = end + 1;
        if (at(exponent) == '+' || at(exponent) == '-') ++exponent;
        const std::size_t last = digits_from(exponent);
        if (last == exponent) malformed(field, "a real", "digits must follow the exponent mark");
        end = last;
    }
    if (!separates(end)) malformed(field, "a real");
    // from_chars takes no '+'.
    const char* first = buffer_.get() + pos_ + (at(0) == '+' ? 1 : 0);
    const char* last = buffer_.get() + pos_ + end;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small for a double rounds to zero or a subnormal as strtod gives it; too large
        // has no value at all.
        const std::string copy(first, last);
        value = std::strtod(copy.c_str(), nullptr);
        if (std::isinf(value)) malformed(field, "a real", "beyond the range of a double");
    } else if (result.ec != std::errc() || result.ptr != last) {
        malformed(field, "a real");
    }
    advance(end);
    return value;
}

}  // namespace reader
