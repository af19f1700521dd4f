/*
 * Parses the text into a model, runs the program on the same text in a scratch folder, and
 * collects what it wrote before that folder is removed.
 */
#include "support/solved.hpp"

#include "model/model.hpp"
#include "support/model_text.hpp"
#include "support/scratch.hpp"

namespace support {

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

Solved solve(const std::string& text, const std::vector<std::string>& arguments) {
    model::Model model;
    read_model(model, text);
    ScratchFolder folder;
    write_file("input.txt", text);
    // Braced initialisers are evaluated in order, so the run has ended before its files are read.
    Solved solved{run_in(folder.path(), CABLENET_EXE, arguments),
                  contents("output.txt"),
                  contents("autocad.scr"),
                  {}};
    if (solved.run.status == 0 && first_line(solved.run.out) == "Optimal")
        solved.report = results::readback(model);
    return solved;
}

}  // namespace support
