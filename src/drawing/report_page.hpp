// The page of the calculation report (report.html) in its parts: the head with its style for
// screen and print (A4, rows and figures never cut across pages, the header rows of a table
// repeated on each page it runs on), tables of figures, headings, paragraphs and the captions of
// figures, every text made safe for HTML.
#pragma once

#include <string>
#include <vector>

#include "results/textfile.hpp"

namespace drawing::report_page {

// Text as HTML takes it: markup characters escaped, control characters and bytes that are not
// UTF-8 shown as '?'.
std::string html(const std::string& text);

// The page's head, titled title, its style and the opening of its body; close ends the page.
void open(results::TextFile& file, const std::string& title);
void close(results::TextFile& file);

// A table of figures: its caption, its header row, then rows of cells.
class Table {
  public:
    Table(results::TextFile& file, const std::string& caption,
          const std::vector<std::string>& heads)
        : file_(file) {
        file_.text("<table class=\"figures\">\n<caption>");
        file_.text(html(caption));
        file_.text("</caption>\n<thead><tr>");
        for (const std::string& head : heads) {
            file_.text("<th>");
            file_.text(html(head));
            file_.text("</th>");
        }
        file_.text("</tr></thead>\n<tbody>\n");
    }
    ~Table() { file_.text("</tbody>\n</table>\n"); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // A row of cells: figures right-aligned, words as they are.
    struct Cell {
        std::string text;
        bool figure;
    };
    void row(const std::vector<Cell>& cells, const char* look = nullptr) {
        file_.text(look == nullptr ? "<tr>" : "<tr class=\"");
        if (look != nullptr) {
            file_.text(look);
            file_.text("\">");
        }
        for (const Cell& cell : cells) {
            file_.text(cell.figure ? "<td class=\"n\">" : "<td>");
            file_.text(html(cell.text));
            file_.text("</td>");
        }
        file_.text("</tr>\n");
    }

  private:
    results::TextFile& file_;
};

using Cell = Table::Cell;
inline Cell fig(const std::string& text) { return Cell{text, true}; }
inline Cell word(const std::string& text) { return Cell{text, false}; }

// A heading of the level ("h2"), with an id to link to where given.
void heading(results::TextFile& file, const char* level, const std::string& text,
             const char* id = nullptr);

// A paragraph, of the class look where given ("missing", "bad").
void paragraph(results::TextFile& file, const std::string& text, const char* look = nullptr);

// The caption of the figure opened before its drawing, and the figure's end.
void figure(results::TextFile& file, const std::string& caption);

}  // namespace drawing::report_page
