// The command line of every program: options parsed by one library so that each has the same
// --help form, and every wrong argument ends in the one failure path as USE_ERROR. The library
// is command.cpp's alone: a program lists its options as plain records, and a file that reads a
// command line compiles in under a second instead of four.
#pragma once

#include <climits>
#include <string>
#include <variant>
#include <vector>

namespace app {

// A program as its --help and its refusals name it. Every program takes --version, which prints
// its name and the version of the project it was built from.
struct Program {
    std::string name;
    std::string summary;
    std::string files;  // what the program reads and writes (the help's footer)
    // What a word that is not an option would be taken for, to refuse it in the program's own
    // words, e.g. "cablenet reads its model from input.txt in the current folder".
    std::string refusal;
};

// A check of an option's value, refusing it as "expected WHAT, found \"VALUE\"" (made by the
// functions below). Reals are finite numbers; whole numbers are written in digits, and must fit
// the option's type.
struct Check {
    enum class Kind { any, whole, finite, at_least, above, inside, positive };
    Kind kind = Kind::any;
    double low = 0.0;
    double high = 0.0;
};
Check whole(long long low, long long high = INT_MAX);
Check finite();                         // any finite number
Check at_least(double low);             // low or more
Check above(double low);                // more than low
Check inside(double low, double high);  // more than low, less than high
Check positive();                       // more than 0, refused in the library's words

// One option, or operand: a flag (a bool, on when named) or a value of its variable's type.
struct Option {
    // "--newton"; a name without dashes is an operand ("kind"), "size,--size" both.
    std::string name;
    std::variant<bool*, int*, double*, std::string*> value;
    std::string help;
    Check check = {};
    bool shows_default = false;  // the help gives the value the variable starts from
    bool required = false;
    // Options listed before it: those it is taken with only, and those it is never taken with.
    std::vector<std::string> needs = {};
    std::vector<std::string> excludes = {};
};

// Sets the options' variables from the command line. False when --help or --version was asked
// for and printed on standard output: the program then ends with status 0 and does nothing else.
// Throws model::UseError for anything else it cannot take: an unknown option, a word that is no
// option (after "--" too), a value given to a flag ("--newton=false": a flag is on when named,
// and nothing turns it off), a value outside its range.
bool parse(const Program& program, const std::vector<Option>& options, int argc, char** argv);

}  // namespace app
