// The command lines of the programs: --help in the same form everywhere, and the refusal of
// anything a program does not take (a file name in its own words, an option in the library's),
// with status 1 through the one failure path. None of it writes a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

// What a stream must hold: the whole text, or the text at its start.
struct Text {
    // Compared byte for byte, so a final newline belongs to the expectation. When only the start
    // is asked for, the length of this text also decides how much of the stream is looked at.
    std::string text;
    // Picks the comparison in expect_text. With an empty text it makes all the difference: true
    // demands a silent stream, false accepts any stream at all.
    bool whole;
};

// For answers fixed to the last character: error reports, version lines and, as whole(""), a
// stream on which nothing may appear.
Text whole(std::string text) { return Text{std::move(text), true}; }
// For help texts, whose first words are fixed here while the rest is covered only by the words in
// named, so the option list may grow without touching the table.
Text starting(std::string text) { return Text{std::move(text), false}; }

// One run of one program and everything expected of it. The table fills it with designated
// initializers, which have to follow the order of the fields here, so moving a field means moving
// it in every row that sets it. A field left out is not reported as an error: a forgotten status
// becomes 0, and a forgotten out or err becomes an empty Text with whole false, which matches
// anything.
struct CommandLine {
    // Becomes the last part of the test's name, as in
    // Programs/CommandLines.GiveTheirAnswer/CheckHelp. GoogleTest needs it unique within the table
    // and made of letters, digits and underscores, so no dash as in the programs' names.
    const char* name;
    const char* program;  // in the folder of cablenet
    // One string for each word after the program's name. "--span", "-3" are two words and
    // "--rise=-1" is one, so the table tries a negative value in both spellings.
    std::vector<std::string> arguments;
    // 0 for the rows that ask for help or a version, 1 for a refused command line and for a model
    // that cannot be read.
    int status;
    // Empty in the rows that fail, so a report sent to the wrong stream, or a greeting printed
    // before the refusal, fails the test.
    Text out;
    // Held in full, with the empty line before "raised" and the newline at the end. A message
    // reworded in a program has to be reworded here too.
    Text err;
    // Each is looked for anywhere in the output, in no particular order, so the layout of a help
    // text is free. Left empty, it checks nothing.
    std::vector<std::string> named = {};  // words standard output holds besides
    // Null means that no input.txt is written, which is not the same as an empty one. The rows
    // that set it use a model that cannot be read: a program that opened it despite --help,
    // --version or a refused argument would give itself away by a different answer.
    const char* model = nullptr;          // written as input.txt first
    // The input counts as well: a row with a model expects "input.txt", and the default "" expects
    // a folder with nothing in it.
    const char* listing = "";             // the folder afterwards
};

// A model whose reading fails at its second section, before the console says anything.
const char* const kShortModel = ":\n1 2 3 4 5 6\n:\n-1\n";
const char* const kShortModelReport =
    "\nraised END_ERROR : input.txt:5:1: the file ends where the header line of the nodes section "
    "was expected\n";

// Each row becomes a test of its own. Many of the refused values sit right at a limit: 0 for
// --rounds, which starts at 1, 5 guys where 3 to 4 are taken, 1 for a curvature that must stay
// below 1, size 2 where a square net needs 3. The size 100000 is within the 1 to 2147483647
// allowed to --size by itself, so its refusal is the separate one about the square net, without
// the hint at --help.
const CommandLine kCommandLines[] = {
    {.name = "CheckHelp",
     .program = "cablenet-check",
     .arguments = {"--help"},
     .status = 0,
     .out = starting("Checks the model file input.txt"),
     .err = whole(""),
     .named = {"Usage: cablenet-check [OPTIONS]", "--help", "--version"}},
    {.name = "CheckOtherArgument",
     .program = "cablenet-check",
     .arguments = {"other/input.txt"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-check takes no file name: it checks input.txt in "
                  "the current folder, found \"other/input.txt\"\n")},
    {.name = "SvgHelp",
     .program = "cablenet-svg",
     .arguments = {"--help"},
     .status = 0,
     .out = starting("Draws the net of a finished cablenet run into net.svg"),
     .err = whole(""),
     .named = {"Usage: cablenet-svg [OPTIONS]", "--help", "--version", "--magnify"}},
    {.name = "SvgOtherArgument",
     .program = "cablenet-svg",
     .arguments = {"build/run"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-svg takes no file name: run it in the folder of "
                  "the run, found \"build/run\"\n")},
    {.name = "SvgMagnifyZero",
     .program = "cablenet-svg",
     .arguments = {"--magnify", "0"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-svg: --magnify takes a positive number, found "
                  "\"0\"\n")},
    {.name = "SvgMagnifyNegative",
     .program = "cablenet-svg",
     .arguments = {"--magnify", "-2"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-svg: --magnify takes a positive number, found "
                  "\"-2\"\n")},
    {.name = "SvgMagnifyInfinite",
     .program = "cablenet-svg",
     .arguments = {"--magnify", "inf"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-svg: --magnify takes a positive number, found "
                  "\"inf\"\n")},
    {.name = "SvgMagnifyNotANumber",
     .program = "cablenet-svg",
     .arguments = {"--magnify", "nan"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-svg: --magnify takes a positive number, found "
                  "\"nan\"\n")},
    {.name = "SvgMagnifyWord",
     .program = "cablenet-svg",
     .arguments = {"--magnify", "ten"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-svg: --magnify takes a positive number, found "
                  "\"ten\"\n")},
    {.name = "SvgMagnifyTrailing",
     .program = "cablenet-svg",
     .arguments = {"--magnify", "10x"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-svg: --magnify takes a positive number, found "
                  "\"10x\"\n")},
    {.name = "GenHelp",
     .program = "cablenet-gen",
     .arguments = {"--help"},
     .status = 0,
     .out = starting("Writes a cablenet model file"),
     .err = whole(""),
     .named = {"Usage: cablenet-gen [OPTIONS] kind [size]", "--version", "hypar", "flat", "radial",
               "cable", "mast", "wheel", "roof"}},
    {.name = "GenUnknownKind",
     .program = "cablenet-gen",
     .arguments = {"dome"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : unknown kind of net 'dome' (hypar, flat, radial, cable, "
                  "sail, mast, wheel or roof)\n")},
    {.name = "GenSizeTooSmall",
     .program = "cablenet-gen",
     .arguments = {"hypar", "--size", "2"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : --size must be at least 3 for a square net\n")},
    {.name = "GenSizeNotAnInteger",
     .program = "cablenet-gen",
     .arguments = {"hypar", "--size", "ten"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-gen: --size: expected a whole number from 1 to "
                  "2147483647, found \"ten\" (try --help)\n")},
    {.name = "GenSpanNegative",
     .program = "cablenet-gen",
     .arguments = {"hypar", "--span", "-3"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-gen: --span: expected a number above 0, found "
                  "\"-3\" (try --help)\n")},
    {.name = "GenRiseNegative",
     .program = "cablenet-gen",
     .arguments = {"hypar", "--rise=-1"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-gen: --rise: expected a number of 0 or more, "
                  "found \"-1\" (try --help)\n")},
    {.name = "GenGuysFive",
     .program = "cablenet-gen",
     .arguments = {"mast", "--guys", "5"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-gen: --guys: expected a whole number from 3 to 4, "
                  "found \"5\" (try --help)\n")},
    {.name = "GenCurvatureOne",
     .program = "cablenet-gen",
     .arguments = {"flat", "--curvature", "1"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-gen: --curvature: expected a number between 0 "
                  "and 1, found \"1\" (try --help)\n")},
    {.name = "GenModulusInfinite",
     .program = "cablenet-gen",
     .arguments = {"flat", "--modulus", "inf"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-gen: --modulus: expected a number above 0, "
                  "found \"inf\" (try --help)\n")},
    {.name = "GenSizeBeyondTheCounts",
     .program = "cablenet-gen",
     .arguments = {"hypar", "100000"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : --size is too large for a square net\n")},
    // Each option within its range, the two together beyond it.
    {.name = "GenRiseBeyondTheArithmetic",
     .program = "cablenet-gen",
     .arguments = {"hypar", "4", "--rise", "1e308"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : the options give node 2 a coordinate beyond the range of "
                  "the arithmetic: choose smaller sizes, spans, rises or loads\n")},
    {.name = "FormRoundsZero",
     .program = "cablenet-form",
     .arguments = {"--rounds", "0"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-form: --rounds: expected a whole number from 1 "
                  "to 2147483647, found \"0\" (try --help)\n")},
    {.name = "FormRoundsBeyondAWholeNumber",
     .program = "cablenet-form",
     .arguments = {"--rounds", "1e10"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-form: --rounds: expected a whole number from 1 "
                  "to 2147483647, found \"1e10\" (try --help)\n")},
    {.name = "FormFlagWithAValue",
     .program = "cablenet-form",
     .arguments = {"--forces=0"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-form: --forces takes no value, found "
                  "\"--forces=0\" (try --help)\n")},
    {.name = "CablenetFlagWithAValue",
     .program = "cablenet",
     .arguments = {"--newton=false"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet: --newton takes no value, found "
                  "\"--newton=false\" (try --help)\n"),
     .model = kShortModel,
     .listing = "input.txt"},
    {.name = "CablenetTrueFlagWithAValue",
     .program = "cablenet",
     .arguments = {"--tension-only=true"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet: --tension-only takes no value, found "
                  "\"--tension-only=true\" (try --help)\n"),
     .model = kShortModel,
     .listing = "input.txt"},
    // After "--" a word is a file name however it looks.
    {.name = "CablenetFileNameAfterDashes",
     .program = "cablenet",
     .arguments = {"--", "input.txt"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet takes no file name: it reads its model from "
                  "input.txt in the current folder, found \"input.txt\"\n"),
     .model = kShortModel,
     .listing = "input.txt"},
    {.name = "CheckDashedFileNameAfterDashes",
     .program = "cablenet-check",
     .arguments = {"--", "-model.txt"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-check takes no file name: it checks input.txt in "
                  "the current folder, found \"-model.txt\"\n")},
    {.name = "GenOptionWithoutValue",
     .program = "cablenet-gen",
     .arguments = {"hypar", "--span"},
     .status = 1,
     .out = whole(""),
     .err = whole(
         "\nraised USE_ERROR : cablenet-gen: --span: 1 required FLOAT missing (try --help)\n")},
    {.name = "GenUnknownOption",
     .program = "cablenet-gen",
     .arguments = {"flat", "--colour"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet-gen: unknown option \"--colour\" (try --help)\n")},
    {.name = "CablenetHelp",
     .program = "cablenet",
     .arguments = {"--help"},
     .status = 0,
     .out = starting("Computes the static equilibrium"),
     .err = whole(""),
     .named = {"Usage: cablenet [OPTIONS]", "input.txt", "output.txt", "autocad.scr",
               "--tension-only", "--version"},
     .model = kShortModel,
     .listing = "input.txt"},
    // A file name would otherwise be taken for the model while input.txt is solved.
    {.name = "CablenetRefusesAFileName",
     .program = "cablenet",
     .arguments = {"model2.txt"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet takes no file name: it reads its model from "
                  "input.txt in the current folder, found \"model2.txt\"\n"),
     .model = kShortModel,
     .listing = "input.txt"},
    {.name = "CablenetRefusesAnUnknownOption",
     .program = "cablenet",
     .arguments = {"-v"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet: unknown option \"-v\" (try --help)\n"),
     .model = kShortModel,
     .listing = "input.txt"},
    {.name = "CablenetWithoutArguments",
     .program = "cablenet",
     .arguments = {},
     .status = 1,
     .out = whole(""),
     .err = whole(kShortModelReport),
     .model = kShortModel,
     .listing = "input.txt"},
    // Every program names itself and the project's version, reads nothing and writes nothing;
    // cablenet-gen does not ask for the kind of net it needs otherwise.
    {.name = "CablenetVersion",
     .program = "cablenet",
     .arguments = {"--version"},
     .status = 0,
     .out = whole("cablenet " CABLENET_VERSION "\n"),
     .err = whole(""),
     .model = kShortModel,
     .listing = "input.txt"},
    {.name = "CheckVersion",
     .program = "cablenet-check",
     .arguments = {"--version"},
     .status = 0,
     .out = whole("cablenet-check " CABLENET_VERSION "\n"),
     .err = whole(""),
     .model = kShortModel,
     .listing = "input.txt"},
    {.name = "SvgVersion",
     .program = "cablenet-svg",
     .arguments = {"--version"},
     .status = 0,
     .out = whole("cablenet-svg " CABLENET_VERSION "\n"),
     .err = whole(""),
     .model = kShortModel,
     .listing = "input.txt"},
    {.name = "FormVersion",
     .program = "cablenet-form",
     .arguments = {"--version"},
     .status = 0,
     .out = whole("cablenet-form " CABLENET_VERSION "\n"),
     .err = whole(""),
     .model = kShortModel,
     .listing = "input.txt"},
    {.name = "GenVersion",
     .program = "cablenet-gen",
     .arguments = {"--version"},
     .status = 0,
     .out = whole("cablenet-gen " CABLENET_VERSION "\n"),
     .err = whole("")},
    {.name = "CablenetVersionWithAValue",
     .program = "cablenet",
     .arguments = {"--version=2"},
     .status = 1,
     .out = whole(""),
     .err = whole("\nraised USE_ERROR : cablenet: --version takes no value, found "
                  "\"--version=2\" (try --help)\n"),
     .model = kShortModel,
     .listing = "input.txt"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandLine. Without it a parameter would be printed as its raw bytes, pointers included.
void PrintTo(const CommandLine& line, std::ostream* os) { *os << line.name; }

// Uses EXPECT, so a mismatch on one stream does not keep the other from being checked. The two
// calls fail at the same lines here, and which tells them apart in the message.
void expect_text(const std::string& stream, const Text& expected, const char* which) {
    if (expected.whole) {
        EXPECT_EQ(stream, expected.text) << which;
    } else {
        // substr stops at the end of a shorter stream instead of throwing, so a program that
        // printed too little, or nothing, fails the comparison in the ordinary way. For "Writes a
        // cablenet model file" the first 28 characters count.
        EXPECT_EQ(stream.substr(0, expected.text.size()), expected.text) << which;
    }
}

// Holds no state: the folder of each run is made in the test body.
class CommandLines : public testing::TestWithParam<CommandLine> {};

// Sets up the folder, runs the program once and checks all it left: status, both streams, then the
// files. The checks are not fatal, so one failing run shows everything that differs.
TEST_P(CommandLines, GiveTheirAnswer) {
    const CommandLine& line = GetParam();
    // Comes before the model is written, as write_file gets a bare name that must land in this
    // folder. A new one for each row keeps the files of one run out of the listing of another.
    support::ScratchFolder folder;
    if (line.model != nullptr) support::write_file("input.txt", line.model);
    // CABLENET_EXE is the path of cablenet itself: were it bin/cablenet, a row for cablenet-gen
    // would run bin/cablenet-gen. The programs therefore have to be built into one folder.
    const std::string program =
        (std::filesystem::path(CABLENET_EXE).parent_path() / line.program).string();
    const support::Run run = support::run_in(folder.path(), program, line.arguments);
    EXPECT_EQ(run.status, line.status);
    expect_text(run.out, line.out, "standard output");
    expect_text(run.err, line.err, "standard error");
    // The word is added to the message because a failed comparison with npos would show only a
    // number.
    for (const std::string& word : line.named)
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    // Read after the program has ended, so whatever it left behind counts: an output.txt beside
    // the model would add its name to "input.txt" and fail the row.
    EXPECT_EQ(folder.listing(), line.listing);
}

// The function at the end names each test after its row. Without it they would be numbered from 0,
// and a row inserted in the middle would shift the names of those after it.
INSTANTIATE_TEST_SUITE_P(Programs, CommandLines, testing::ValuesIn(kCommandLines),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
