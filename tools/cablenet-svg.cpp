// cablenet-svg: run in the folder of a finished cablenet run, draws the net of input.txt as given
// and in the equilibrium of output.txt into net.svg. Failures take the program's one form:
// "raised NAME : message" on standard error, exit status 1, and no net.svg.
#include "app/command.hpp"
#include "app/failure.hpp"
#include "drawing/report_reader.hpp"
#include "drawing/svg.hpp"
#include "model/model.hpp"
#include "reader/input.hpp"
#include "reader/references.hpp"

int main(int argc, char** argv) {
    return app::guarded([argc, argv] {
        app::Command command(
            "cablenet-svg",
            "Draws the net of a finished cablenet run into net.svg: in plan and in two "
            "elevations, as given (thin grey) and in equilibrium (coloured by axial load: blue "
            "compression, grey zero, red tension). Open it in a web browser.",
            "Run in the folder of the run: reads input.txt and output.txt there and writes "
            "net.svg.",
            "cablenet-svg takes no file name: run it in the folder of the run");
        if (!command.parse(argc, argv)) return 0;
        model::Model model;
        reader::References references(model, "input.txt");
        reader::input(model, references);
        const drawing::Report report = drawing::readback(model.node_count, model.element_count);
        // Where the drawing would stop on an end node that does not exist, but at its line.
        references.require_end_nodes();
        drawing::svg(model, report);
        return 0;
    });
}
