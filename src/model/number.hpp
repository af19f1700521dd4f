// Numbers as text for every file and message the programs write, written in place into a
// caller's buffer: no allocation, no locale, correctly rounded digits from std::to_chars.
#pragma once

#include <string>

namespace model {

// Room for the longest real or coordinate: sign, digit, point, eight decimals, E, exponent
// sign and three exponent digits.
inline constexpr int real_room = 16;

// Writes x as a report real at out and returns the end of the text. A finite x takes a minus
// sign or one blank, one digit, '.', eight decimals, 'E', the exponent's sign and at least two
// exponent digits: 15 characters (16 with a three-digit exponent). -0.0 keeps its sign, as a
// C formatter would print it. An infinity is " Infinity" or "-Infinity" and a NaN " NaN"
// (whatever its sign bit), padded with blanks to 15 characters so the columns stay aligned.
char* real(double x, char* out);

// Writes x as a drawing coordinate: the report real without the leading blank of a value that
// is not negative (14 or 15 characters). An infinity is "Infinity" or "-Infinity" and a NaN
// "NaN", unpadded: a blank inside a drawing command ends its input.
char* coordinate(double x, char* out);

// A real as a message quotes it: the drawing coordinate, the digits of the report's figure
// ("1.50000000E+00", "-2.00000000E-01", "Infinity", "NaN").
std::string figure(double x);

// A short number for the engineer: six significant digits, fixed or scientific with 'E',
// whichever is shorter ("0", "12.5", "1.5E-07", "NaN", "Infinity").
std::string short_number(double x);

// The forms of the console's notes, the progress line and the command lines' messages, the
// digits of the C formatter's and its words for a value that is not a number ("inf", "nan"):
// scientific with decimals decimals ("1.234e-05"), the shorter of fixed and scientific in
// digits significant digits ("0.5", "1e+300"), and fixed with decimals decimals ("12.5").
std::string scientific(double x, int decimals);
std::string general(double x, int digits);
std::string fixed(double x, int decimals);

// A figure's text right-aligned in width columns, blanks on the left; a wider text in full.
std::string right_aligned(const std::string& text, int width);

// Room for the shortest exact real: sign, seventeen digits, point, E, exponent sign and three
// exponent digits.
inline constexpr int exact_room = 24;

// Writes x in the fewest significant digits that the model reader turns back into exactly x,
// in scientific form with 'E' ("1E+01", "-2.5E-01"): for a model file that a program writes and
// cablenet reads again without losing a bit. A non-finite x is written as by coordinate (no
// model file can hold it).
char* exact(double x, char* out);

// Room for the shortest real: sign, seventeen digits, point, e, exponent sign and three exponent
// digits, or the digits of a fixed form no longer than that.
inline constexpr int shortest_room = 24;

// Writes a finite x in the fewest characters that read back to exactly x, as std::to_chars writes
// it without a format: fixed or scientific, whichever is shorter ("10", "0.25", "1e+300",
// "-0"), a form that JSON, CSV readers and spreadsheets all take. x must be finite: the files
// that use it have their own word for a value that is not a number.
char* shortest(double x, char* out);

// Room for an integer of the given width: the width or the eleven characters of INT_MIN.
constexpr int integer_room(int width) { return width > 11 ? width : 11; }

// Writes value right-aligned in width columns, blanks on the left; a wider number in full.
char* integer(int value, int width, char* out);

}  // namespace model
