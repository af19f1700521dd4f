// cablenet-svg: run in the folder of a finished cablenet run, draws the net of input.txt as given
// and in the equilibrium of output.txt into net.svg. Failures take the program's one form:
// "raised NAME : message" on standard error, exit status 1, and no net.svg.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/failure.hpp"
#include "drawing/report_reader.hpp"
#include "drawing/svg.hpp"
#include "model/errors.hpp"
#include "model/model.hpp"
#include "reader/input.hpp"
#include "reader/references.hpp"

namespace {

const char kUsage[] =
    "Usage: cablenet-svg\n"
    "Run in a folder where cablenet has run: reads input.txt and output.txt there and writes\n"
    "net.svg, the net in plan and in two elevations, as given (thin grey) and in equilibrium\n"
    "(coloured by axial load: blue compression, grey zero, red tension). Open it in a web "
    "browser.\n";

}  // namespace

int main(int argc, char** argv) {
    return app::guarded([argc, argv] {
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argc > 1)
            throw model::UseError(std::string("cablenet-svg takes no arguments but --help; run it "
                                              "in the folder of the run, found \"") +
                                  argv[1] + "\"");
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
