/*
 * Writes CSV rows field by field straight into the text file, holding no row in memory. Each field
 * method first calls separate(), whose flag puts a comma before a field unless it begins the row.
 * end() sets the flag again, so a row not ended would run on into the next.
 */
#include "export/csv.hpp"

#include <charconv>
#include <cmath>

namespace exporting {

void CsvRow::separate() {
    if (!first) file.character(',');
    first = false;
}

void CsvRow::text(std::string_view words) {
    separate();
    if (words.find_first_of(",\"\r\n") == std::string_view::npos) {
        file.text(words);
        return;
    }
    file.character('"');
    // Each pass writes up to and including a quote, then a second quote: a"b goes out as "a""b".
    for (std::size_t quote; (quote = words.find('"')) != std::string_view::npos;) {
        file.text(words.substr(0, quote + 1));
        file.character('"');
        words.remove_prefix(quote + 1);
    }
    file.text(words);
    file.character('"');
}

void CsvRow::real(double x) {
    separate();
    if (std::isfinite(x)) file.shortest(x);
}

void CsvRow::integer(int value) {
    separate();
    // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room.
    char digits[12];
    file.text(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr));
}

void CsvRow::boolean(bool value) {
    separate();
    file.text(value ? "true" : "false");
}

void CsvRow::empty() { separate(); }

void CsvRow::end() {
    file.character('\n');
    first = true;
}

void csv_header(results::TextFile& file, std::initializer_list<std::string_view> names) {
    CsvRow row{file};
    for (const std::string_view name : names) row.text(name);
    row.end();
}

}  // namespace exporting
