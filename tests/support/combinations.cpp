/*
 * Builds the text of a small net worked by hand and runs cablenet on a model text in a folder of
 * its own.
 */
#include "support/combinations.hpp"

#include <filesystem>

#include "support/figure.hpp"
#include "support/scratch.hpp"

namespace support {

// Material 1 gives E A = 100 * 1 to elements 1 and 2, material 2 gives 100 * 2 to 3 and 4; with
// zero weights x and z are the only loads.
std::string sliding_nodes(double x, double z, int iteration_limit) {
    // A tight tolerance: the printed loads are the exact ones to their last digit.
    return "Two sliding nodes\n"
           ":Run parameters\n0.9 20 1.0E-12 1 " +
           std::to_string(iteration_limit) +
           " 5\n"
           ":Nodes\n5\nNo. X Y Z\n1 0 0 0\n2 1 0 0\n3 2 0 0\n4 2 0 1\n5 2 0 2\n"
           ":Materials\n2\nNo. E A W\n1 100 1 0\n2 100 2 0\n"
           ":Elements\n4\nNo. End1 End2 Material\n1 1 2 1\n2 2 3 1\n3 3 4 2\n4 4 5 2\n"
           ":States\n0\n"
           ":Supports\n13\nNode Direction Displacement\n"
           "1 1 0\n1 2 0\n1 3 0\n2 2 0\n2 3 0\n3 1 0\n3 2 0\n3 3 0\n4 1 0\n4 2 0\n"
           "5 1 0\n5 2 0\n5 3 0\n"
           ":Loads\n2\nNode Direction Force\n2 1 " +
           figure(x) + "\n4 3 " + figure(z) + "\n";
}

Run solve_in(const std::string& folder, const std::string& text,
             const std::vector<std::string>& arguments) {
    // Missing parents, such as cases for cases/3, are made too, and a folder already there is no
    // error.
    std::filesystem::create_directories(folder);
    write_file(folder + "/input.txt", text);
    return run_in(std::filesystem::absolute(folder), CABLENET_EXE, arguments);
}

}  // namespace support
