// The calculation report's page: its head and style, and its tables, headings and paragraphs.
#include "drawing/report_page.hpp"

#include "drawing/svg_text.hpp"

namespace drawing::report_page {

namespace {

using results::TextFile;

// A4 with a margin for binding; rows and figures whole on one page; the header rows of a table
// repeated on each page it runs on.
constexpr const char* kStyle = R"(@page { size: A4; margin: 14mm 12mm 16mm 14mm; }
html { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 9pt; color: #111111; }
body { margin: 0 auto; max-width: 184mm; padding: 4mm 0; }
h1 { font-size: 17pt; margin: 0 0 2mm; }
h2 { font-size: 13pt; margin: 7mm 0 2mm; border-bottom: 0.4mm solid #777777;
     break-after: avoid; }
h3 { font-size: 10.5pt; margin: 5mm 0 1.5mm; break-after: avoid; }
p { margin: 1.5mm 0; }
table { border-collapse: collapse; margin: 1mm 0 4mm; max-width: 100%; font-size: 8pt; }
caption { caption-side: top; text-align: left; font-weight: bold; padding: 0 0 1mm; }
th, td { border: 0.2mm solid #b0b0b0; padding: 0.4mm 1.2mm; vertical-align: top; }
th { background: #eeeeee; font-weight: bold; text-align: center; }
td.n { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
tr.sum td { font-weight: bold; }
thead { display: table-header-group; }
tr, figure, .block, caption { break-inside: avoid; }
figure { margin: 3mm 0 5mm; }
figure svg { display: block; width: 100%; height: auto; max-height: 235mm; }
figcaption { font-weight: bold; margin: 1mm 0; }
dl { display: grid; grid-template-columns: max-content auto; gap: 0.5mm 4mm; margin: 2mm 0; }
dt { font-weight: bold; } dd { margin: 0; word-break: break-all; }
.missing { border-left: 1mm solid #d55e00; padding: 1mm 2mm; background: #fff4ec; }
.bad { color: #b35806; font-weight: bold; }
@media print { h2 { break-before: auto; } a { color: inherit; text-decoration: none; } }
)";

}  // namespace

// Titles, captions, headings and paragraphs pass through here on their way to the page; tag names,
// ids and classes do not.
std::string html(const std::string& text) { return marks::escaped(text, text.size()); }

// Leaves the body open: the parts of the page are written after this, and close has to come last,
// once, to end what is begun here.
void open(TextFile& file, const std::string& title) {
    file.text("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    file.text(html(title));
    file.text("</title>\n<style>\n");
    // The style goes in unescaped because a browser does not decode character references inside a
    // style element; escaped quotes would spoil the font names.
    file.text(kStyle);
    file.text("</style>\n</head>\n<body>\n");
}

void close(TextFile& file) { file.text("</body>\n</html>\n"); }

// Only text is escaped. level is written as it stands into both the opening and the closing tag,
// and id into a quoted attribute, so callers pass a bare tag name such as h2 and an id without
// quotes or markup.
void heading(TextFile& file, const char* level, const std::string& text, const char* id) {
    file.text("<");
    file.text(level);
    if (id != nullptr) {
        file.text(" id=\"");
        file.text(id);
        file.text("\"");
    }
    file.text(">");
    file.text(html(text));
    file.text("</");
    file.text(level);
    file.text(">\n");
}

void paragraph(TextFile& file, const std::string& text, const char* look) {
    // Without a look the tag is complete at once. With one it stops inside the class attribute,
    // and the next branch must supply the class, the closing quote and the bracket before any text
    // follows.
    file.text(look == nullptr ? "<p>" : "<p class=\"");
    if (look != nullptr) {
        file.text(look);
        file.text("\">");
    }
    file.text(html(text));
    file.text("</p>\n");
}

// Writes no opening tag for the figure: the caller has begun it and put the drawing in, so this is
// called exactly once for each figure begun.
void figure(TextFile& file, const std::string& caption) {
    file.text("<figcaption>");
    file.text(html(caption));
    file.text("</figcaption>\n</figure>\n");
}

}  // namespace drawing::report_page
