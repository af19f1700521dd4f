// cutting.csv: the pieces step by step, the marks summed along each piece from its start in
// order.
#include "export/cutting_csv.hpp"

#include <cstddef>
#include <vector>

#include "export/csv.hpp"

namespace exporting {

namespace {

using model::Model;

}  // namespace

void write_cutting_csv(results::TextFile& file, const Model& model, const results::Report& report,
                       const post::Pieces& pieces, const model::Design& design, double force) {
    csv_header(file, {"piece", "type", "material", "position", "element", "from_node", "to_node",
                      "force", "length", "mark_from", "mark_to", "piece_length"});
    CsvRow row{file};
    std::vector<double> lengths;
    for (std::size_t p = 0; p < pieces.pieces.size(); ++p) {
        const post::Piece& piece = pieces.pieces[p];
        // The steps of all pieces stand in one sequence; a piece is the run of count steps that
        // begins at its zero-based first.
        const auto first = pieces.steps.begin() + piece.first;
        const post::Making made = post::making(design, piece.material, force);
        // Each piece is gone through twice: its total stands in each of its rows, so the lengths
        // must be summed before the first row is written.
        lengths.clear();
        // With an allowance of 0.5 and steps of 2 and 3, the total is 0.5 + 2 + 3 + 0.5 = 6, and
        // the marks run 0.5 to 2.5, then 2.5 to 5.5.
        double total = made.allowance;
        for (auto s = first; s != first + piece.count; ++s) {
            lengths.push_back(post::cutting_length(model, report, s->element, made.force));
            total = total + lengths.back();
        }
        total = total + made.allowance;
        double mark = made.allowance;
        for (int k = 0; k < piece.count; ++k) {
            const post::Step& step = first[k];
            const double length = lengths[static_cast<std::size_t>(k)];
            row.integer(static_cast<int>(p) + 1);
            row.text(piece.bar ? "bar" : "cable");
            row.integer(piece.material);
            row.integer(k + 1);
            row.integer(step.element);
            row.integer(step.from);
            row.integer(step.to);
            row.real(made.force);
            row.real(length);
            row.real(mark);
            // Advanced between the two marks, so that mark_to of one row and mark_from of the next
            // are the same double.
            mark = mark + length;
            row.real(mark);
            row.real(total);
            row.end();
        }
    }
}

}  // namespace exporting
