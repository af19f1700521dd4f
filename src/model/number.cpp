// Numbers as text: std::to_chars gives the shortest correct digits for the precision asked,
// rounded from the exact binary value; only the exponent letter is reworked.
#include "model/number.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace model {

namespace {

// Writes a finite x as [-]d.ddddddddE+dd[d] and returns the end.
char* scientific(double x, char* out) {
    const std::to_chars_result result =
        std::to_chars(out, out + real_room, x, std::chars_format::scientific, 8);
    // The letter stands after the sign, the digit, the point and the eight decimals.
    out[std::signbit(x) ? 11 : 10] = 'E';
    return result.ptr;
}

char* text(const char* word, char* out) {
    const std::size_t length = std::strlen(word);
    std::memcpy(out, word, length);
    return out + length;
}

}  // namespace

char* real(double x, char* out) {
    if (std::isfinite(x)) [[likely]] {
        if (!std::signbit(x)) *out++ = ' ';
        return scientific(x, out);
    }
    if (std::isnan(x)) return text(" NaN           ", out);
    return text(x > 0.0 ? " Infinity      " : "-Infinity      ", out);
}

char* coordinate(double x, char* out) {
    if (std::isfinite(x)) [[likely]]
        return scientific(x, out);
    if (std::isnan(x)) return text("NaN", out);
    return text(x > 0.0 ? "Infinity" : "-Infinity", out);
}

std::string figure(double x) {
    char text[real_room];
    return std::string(text, coordinate(x, text));
}

std::string short_number(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0.0 ? "Infinity" : "-Infinity";
    if (x == 0.0) return "0";
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 6).ptr;
    for (char* c = text; c != end; ++c)
        if (*c == 'e') *c = 'E';
    return std::string(text, end);
}

namespace {

// x in a form of std::to_chars with a precision, which writes as the C formatter does.
std::string printed(double x, std::chars_format form, int precision) {
    // Room for the digits of any double in fixed form with a few decimals.
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, x, form, precision).ptr);
}

}  // namespace

std::string scientific(double x, int decimals) {
    return printed(x, std::chars_format::scientific, decimals);
}

std::string general(double x, int digits) { return printed(x, std::chars_format::general, digits); }

std::string fixed(double x, int decimals) { return printed(x, std::chars_format::fixed, decimals); }

std::string right_aligned(const std::string& text, int width) {
    const int blanks = width - static_cast<int>(text.size());
    return blanks > 0 ? std::string(static_cast<std::size_t>(blanks), ' ') + text : text;
}

char* shortest(double x, char* out) { return std::to_chars(out, out + shortest_room, x).ptr; }

char* exact(double x, char* out) {
    if (!std::isfinite(x)) return coordinate(x, out);
    // Scientific without a precision: the shortest digits that read back to x.
    const std::to_chars_result result =
        std::to_chars(out, out + exact_room, x, std::chars_format::scientific);
    for (char* p = out; p < result.ptr; ++p)
        if (*p == 'e') *p = 'E';
    return result.ptr;
}

char* integer(int value, int width, char* out) {
    char digits[11];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
    const int length = static_cast<int>(result.ptr - digits);
    for (int blanks = width - length; blanks > 0; --blanks) *out++ = ' ';
    std::memcpy(out, digits, static_cast<std::size_t>(length));
    return out + length;
}

}  // namespace model
