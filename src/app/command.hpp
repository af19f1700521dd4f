// The command line of every program: options parsed by one library so that each has the same
// --help form, and every wrong argument ends in the one failure path as USE_ERROR.
#pragma once

#include <CLI/CLI.hpp>
#include <climits>
#include <string>

namespace app {

// A program's options. Add them to `options` (CLI11), then call parse. Every program takes
// --version, which prints its name and the version of the project it was built from.
class Command {
  public:
    // what: what the program does, and which files it reads and writes (the help's footer).
    // operands: what a word that is not an option would be taken for, to refuse it in the
    // program's own words, e.g. "cablenet reads its model from input.txt in the current folder".
    Command(const std::string& name, const std::string& summary, const std::string& files,
            std::string refusal);

    CLI::App options;

    // False when --help or --version was asked for and printed on standard output: the program
    // then ends with status 0 and does nothing else. Throws model::UseError for anything else it
    // cannot take: an unknown option, a word that is no option (after "--" too), a value given to a
    // flag ("--newton=false": a flag is on when named, and nothing turns it off), a value
    // outside its range.
    bool parse(int argc, char** argv);

  private:
    std::string refusal_;
};

// Checks of an option's value, each refusing it as "expected WHAT, found \"VALUE\"". Reals are
// finite numbers; whole numbers are written in digits, and must fit the option's type.
CLI::Validator whole(long long low, long long high = INT_MAX);
CLI::Validator finite();                         // any finite number
CLI::Validator at_least(double low);             // low or more
CLI::Validator above(double low);                // more than low
CLI::Validator inside(double low, double high);  // more than low, less than high

}  // namespace app
