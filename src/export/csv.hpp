// Tables for scripts and spreadsheets, as RFC 4180 has them: a header row, fields separated by
// commas, '.' before decimals, a bare line feed after every row, and a text field quoted where it
// holds a comma, a quote or a line end (its quotes doubled). A spreadsheet or pandas reads them
// with no options.
#pragma once

#include <initializer_list>
#include <string_view>

#include "results/textfile.hpp"

namespace exporting {

// One row at a time into a file: each field put after the one before it, end() after the last.
struct CsvRow {
    results::TextFile& file;
    bool first = true;

    // Text, quoted where it must be.
    void text(std::string_view words);
    // A real in the fewest characters that read back to exactly it; an empty field when it is not
    // a finite number, which pandas reads as NaN and a spreadsheet as an empty cell.
    void real(double x);
    void integer(int value);
    // "true" or "false", which pandas reads as a boolean column.
    void boolean(bool value);
    // An empty field.
    void empty();
    // The line feed that ends the row; the next field begins a new one.
    void end();

  private:
    void separate();
};

// A header row of the column names, in order.
void csv_header(results::TextFile& file, std::initializer_list<std::string_view> names);

}  // namespace exporting
