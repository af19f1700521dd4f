// Reading the report back: the values of real reports, shifted columns and values that are not
// numbers included, and every way a report can fail to match input.txt, each naming its line.
#include "results/report_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "nlp/error.hpp"
#include "reader/open.hpp"
#include "support/model_text.hpp"
#include "support/scratch.hpp"

namespace {

std::string golden(const std::string& name) {
    return support::contents(std::string(CABLENET_SOURCE_DIR) + "/tests/cases/" + name +
                             "/output.txt");
}

// Reads text as output.txt; returns "" or "NAME : message" of the failure.
std::string read(const std::string& text, int nodes, int elements,
                 results::Report* report = nullptr) {
    const support::MemoryFile file(text);
    std::string failure;
    try {
        results::Report read = results::readback(file.get(), "output.txt", nodes, elements);
        if (report != nullptr) *report = std::move(read);
    } catch (const NLP::Error& error) {
        failure = std::string(error.name()) + " : " + error.what();
    }
    return failure;
}

// The report with the first occurrence of `from` replaced by `to`.
std::string report_with(const std::string& from, const std::string& to) {
    std::string text = golden("two-cables-by-hand");
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("not in the report: " + from);
    return text.replace(at, from.size(), to);
}

// The report up to, not including, the first occurrence of `from`.
std::string report_before(const std::string& from) {
    const std::string text = golden("two-cables-by-hand");
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("not in the report: " + from);
    return text.substr(0, at);
}

TEST(Readback, TakesTheSummaryCoordinatesAndAxialLoads) {
    results::Report r;
    ASSERT_EQ(read(golden("two-cables-by-hand"), 3, 2, &r), "");
    EXPECT_EQ(r.minor_iterations, 2);
    EXPECT_EQ(r.energy, 40.0);
    EXPECT_EQ(r.allowable_residue, 1.0E-9);
    ASSERT_EQ(r.coord_x.length(), 3);
    EXPECT_EQ(r.coord_x(2), 10.0);
    EXPECT_EQ(r.coord_x(3), 5.0);
    EXPECT_EQ(r.coord_y(3), 0.0);
    EXPECT_EQ(r.coord_z(3), -3.75);
    ASSERT_EQ(r.axial_load.length(), 2);
    EXPECT_EQ(r.axial_load(1), 5.0);
    EXPECT_EQ(r.axial_load(2), 5.0);
}

// A three-digit exponent shifts the rest of its line by one column.
TEST(Readback, SplitsValuesAtBlanksNotColumns) {
    results::Report r;
    ASSERT_EQ(read(golden("three-digit-exponent"), 3, 1, &r), "");
    EXPECT_EQ(r.coord_x(3), 1.0E-120);
    EXPECT_EQ(r.coord_y(3), 5.0);
    EXPECT_EQ(r.coord_z(3), 0.0);
    EXPECT_EQ(r.axial_load(1), 10.0);
}

TEST(Readback, TakesTheTextsOfValuesThatAreNotNumbers) {
    results::Report r;
    ASSERT_EQ(read(golden("nan-is-not-optimal"), 3, 2, &r), "");
    EXPECT_TRUE(std::isnan(r.energy));
    EXPECT_TRUE(std::isnan(r.coord_z(3)));
    EXPECT_EQ(r.coord_x(3), 5.0);
    EXPECT_EQ(r.axial_load(2), 5.0);
}

// The line of node 3 in the coordinates of two-cables-by-hand, and the same values in the
// longest line a report has: a node number of ten digits and three reals with three-digit
// exponents, 73 characters.
const std::string kNode3 = "    3      5.00000000E+00      0.00000000E+00     -3.75000000E+00";
const std::string kLongestNode3 =
    "0000000003      5.00000000E+000      0.00000000E+000     -3.75000000E+000";

TEST(Readback, TakesTheLongestLineOfAReport) {
    ASSERT_EQ(kLongestNode3.size(), 73u);
    results::Report r;
    ASSERT_EQ(read(report_with(kNode3, kLongestNode3), 3, 2, &r), "");
    EXPECT_EQ(r.coord_x(3), 5.0);
    EXPECT_EQ(r.coord_z(3), -3.75);
}

TEST(Readback, TakesLineFeedsWithoutCarriageReturns) {
    std::string text = golden("two-cables-by-hand");
    std::erase(text, '\r');
    results::Report r;
    ASSERT_EQ(read(text, 3, 2, &r), "");
    EXPECT_EQ(r.coord_z(3), -3.75);
}

TEST(Readback, MissingReportIsANameError) {
    support::ScratchFolder folder;
    try {
        results::readback(3, 2);
        FAIL() << "no error";
    } catch (const NLP::Error& error) {
        EXPECT_STREQ(error.name(), "NAME_ERROR");
        EXPECT_STREQ(error.what(), "output.txt: cannot be opened (No such file or directory)");
    }
}

struct Failure {
    const char* name;
    std::string text;
    int nodes;
    int elements;
    const char* expected;
};

void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }

const Failure kFailures[] = {
    {"Empty", "", 3, 2, "END_ERROR : output.txt:1: the file ends before the report's first line"},
    {"NotAReport", "Cable net example\r\n:Run parameters\r\n", 3, 2,
     "DATA_ERROR : output.txt:1: expected the rule of 65 hyphens that opens a cablenet report"},
    {"SummaryLabel", report_with("| Total Potential Energy", "| Total Energy          "), 3, 2,
     "DATA_ERROR : output.txt:3: expected the summary line \"| Total Potential Energy ... |\", "
     "found \"| Total Energy                          ...\""},
    {"SummaryValue", report_with(" 4.00000000E+01 |", " 4.0000000xE+01 |"), 3, 2,
     "DATA_ERROR : output.txt:3: expected a real (the total potential energy), found "
     "\"4.0000000xE+01\""},
    {"IterationsNotAnInteger", report_with("              2 |", "            2.0 |"), 3, 2,
     "DATA_ERROR : output.txt:2: expected an integer (the minor iterations), found \"2.0\""},
    {"MoreNodesInInput", golden("two-cables-by-hand"), 4, 2,
     "DATA_ERROR : output.txt:15: expected node 4 with its displacements, found \"\" (the report "
     "has fewer nodes than the 4 of input.txt)"},
    {"FewerNodesInInput", golden("two-cables-by-hand"), 2, 2,
     "DATA_ERROR : output.txt:14: the displacements go on after the 2 nodes of input.txt, found "
     "\"    3      0.00000000E+00      0.0000000...\" (was output.txt written from another "
     "input.txt?)"},
    {"FewerNodesInTheCoordinates",
     report_with("    3      5.00000000E+00      0.00000000E+00     -3.75000000E+00\r\n", ""), 3, 2,
     "DATA_ERROR : output.txt:23: expected node 3 with its equilibrium coordinates, found \"\" "
     "(the report has fewer nodes than the 3 of input.txt)"},
    {"MoreElementsInInput", golden("two-cables-by-hand"), 3, 3,
     "DATA_ERROR : output.txt:32: expected element 3 with its axial load, found \"\" (the report "
     "has fewer elements than the 3 of input.txt)"},
    {"FewerElementsInInput", golden("two-cables-by-hand"), 3, 1,
     "DATA_ERROR : output.txt:31: the axial loads go on after the 1 elements of input.txt, found "
     "\"      2      5.00000000E+00\" (was output.txt written from another input.txt?)"},
    {"CoordinateMalformed",
     report_with("5.00000000E+00      0.00000000E+00     -3.75000000E+00",
                 "5.00000000E+00      0.00000000E+00     -3.75000000F+00"),
     3, 2,
     "DATA_ERROR : output.txt:23: expected a real (the equilibrium coordinates of node 3), found "
     "\"-3.75000000F+00\""},
    {"CoordinateMissing",
     report_with("5.00000000E+00      0.00000000E+00     -3.75000000E+00",
                 "5.00000000E+00      0.00000000E+00"),
     3, 2,
     "DATA_ERROR : output.txt:23: expected 3 values after node 3, found \"    3      "
     "5.00000000E+00      0.0000000...\""},
    {"ElementOutOfOrder",
     report_with("      2      5.00000000E+00\r\n", "      3      5.00000000E+00\r\n"), 3, 2,
     "DATA_ERROR : output.txt:31: expected element 2 with its axial load, found \"      3      "
     "5.00000000E+00\""},
    {"AxialLoadMalformed", report_with("      2      5.00000000E+00\r\n", "      2      five\r\n"),
     3, 2,
     "DATA_ERROR : output.txt:31: expected a real (the axial load of element 2), found \"five\""},
    {"EndsInCoordinates", report_before("    3      5.00000000E+00      0.00000000E+00     -3.75"),
     3, 2,
     "END_ERROR : output.txt:22: the file ends before the equilibrium coordinates of node 3 "
     "(input.txt has 3 nodes)"},
    {"EndsBeforeAxialLoads", report_before("Element          Axial Load"), 3, 2,
     "END_ERROR : output.txt:26: the file ends before the table of axial loads"},
    {"NoCoordinates", report_before(" Node             Coord X"), 3, 2,
     "END_ERROR : output.txt:17: the file ends before the table of equilibrium coordinates"},
    {"ReportOfALargerModel", golden("saddle"), 3, 2,
     "DATA_ERROR : output.txt:15: the displacements go on after the 3 nodes of input.txt, found "
     "\"    4      0.00000000E+00      0.0000000...\" (was output.txt written from another "
     "input.txt?)"},
    // One blank more than in the longest line a report has.
    {"LineLongerThanAnyOfAReport", report_with(kNode3, " " + kLongestNode3), 3, 2,
     "DATA_ERROR : output.txt:23: the line is longer than any line of a cablenet report (73 "
     "characters), found \" 0000000003      5.00000000E+000      0....\""},
};

class ReadbackFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(ReadbackFailure, NamesKindLineAndWhatWasExpected) {
    const Failure& c = GetParam();
    EXPECT_EQ(read(c.text, c.nodes, c.elements), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Report, ReadbackFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& test) { return std::string(test.param.name); });

std::string golden_model(const std::string& name) {
    return support::contents(std::string(CABLENET_SOURCE_DIR) + "/tests/cases/" + name +
                             "/input.txt");
}

// Reads text as output.txt to its end, for the model of input.txt; returns "" or "NAME :
// message" of the failure.
std::string read_whole(const std::string& text, const std::string& model_text,
                       results::Report* report = nullptr) {
    model::Model model;
    support::read_model(model, model_text);
    const support::MemoryFile file(text);
    std::string failure;
    try {
        results::Report read = results::readback(file.get(), "output.txt", model);
        if (report != nullptr) *report = std::move(read);
    } catch (const NLP::Error& error) {
        failure = std::string(error.name()) + " : " + error.what();
    }
    return failure;
}

// Read to its end, a report gives the displacements and the reactions too: a blank column is a
// direction not listed, 0 here.
TEST(Readback, TakesDisplacementsAndReactionsOfTheWholeReport) {
    results::Report r;
    ASSERT_EQ(read_whole(golden("two-cables-by-hand"), golden_model("two-cables-by-hand"), &r), "");
    EXPECT_EQ(r.displ_z(3), -3.75);
    EXPECT_EQ(r.displ_x(3), 0.0);
    ASSERT_TRUE(r.reaction.created());
    const double expected[3][3] = {{-4.0, 0.0, 3.0}, {4.0, 0.0, 3.0}, {0.0, 0.0, 0.0}};
    for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(r.reaction(i, k), expected[i - 1][k - 1]) << i << k;
}

// A value with a three-digit exponent is one character wider: the columns are still told
// apart.
TEST(Readback, TakesReactionsAfterABlankColumnAndAThreeDigitExponent) {
    results::Report r;
    ASSERT_EQ(read_whole(golden("three-digit-exponent"), golden_model("three-digit-exponent"), &r),
              "");
    EXPECT_EQ(r.reaction(1, 1), -10.0);
    EXPECT_EQ(r.reaction(3, 1), 0.0);
    EXPECT_EQ(r.reaction(3, 2), -1.0E150);
    EXPECT_EQ(r.reaction(3, 3), 0.0);
}

// A reaction that is not a number is padded to the width of one: last on its line, the padding
// ends the line (as where the pressures on a net blew it out).
TEST(Readback, TakesReactionsThatAreNotNumbersLastOnTheirLine) {
    std::string text = golden("two-cables-by-hand");
    const std::string line = "    1     -4.00000000E+00                          3.00000000E+00";
    text.replace(text.find(line), line.size(),
                 "    1     -Infinity      " + std::string(20, ' ') + "      NaN           ");
    results::Report r;
    ASSERT_EQ(read_whole(text, golden_model("two-cables-by-hand"), &r), "");
    EXPECT_EQ(r.reaction(1, 1), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.reaction(1, 2), 0.0);
    EXPECT_TRUE(std::isnan(r.reaction(1, 3)));
    EXPECT_EQ(r.reaction(2, 3), 3.0);
}

const std::string kReactionOfNode2 =
    "    2      4.00000000E+00                          3.00000000E+00";

const Failure kWholeFailures[] = {
    {"ReactionAlongAFreeDirection",
     report_with(kReactionOfNode2, kReactionOfNode2 + "\r\n    3      1.00000000E+00"
                                                      "                          2.00000000E+00"),
     3, 2,
     "DATA_ERROR : output.txt:48: a support reaction of node 3 along Z, a direction input.txt "
     "leaves free (was output.txt written from another input.txt?)"},
    {"ReactionsOutOfOrder", report_with(kReactionOfNode2, "    1      4.00000000E+00"), 3, 2,
     "DATA_ERROR : output.txt:47: expected a node after node 1 and up to 3 with its support "
     "reactions, found \"    1      4.00000000E+00\" (was output.txt written from another "
     "input.txt?)"},
    {"ReactionOutOfColumn", report_with(kReactionOfNode2, "    2  4.00000000E+00"), 3, 2,
     "DATA_ERROR : output.txt:47: expected the support reactions of node 2 in columns of twenty "
     "characters, found \"    2  4.00000000E+00\""},
    {"ReactionInAFourthColumn", report_with(kReactionOfNode2, "    2     1     2     3     4"), 3,
     2,
     "DATA_ERROR : output.txt:47: more than three support reactions of node 2, found \"    2     "
     "1     2     3     4\""},
    {"ReactionMalformed", report_with(kReactionOfNode2, "    2      4.0x"), 3, 2,
     "DATA_ERROR : output.txt:47: expected a real (a support reaction of node 2), found "
     "\"4.0x\""},
    {"EndsBeforeReactions", report_before(" Node             Force X"), 3, 2,
     "END_ERROR : output.txt:42: the file ends before the table of support reactions"},
    // Three supported nodes and two controlled elements: at most 48 lines, here a reaction of
    // node 3 along X and a line after it.
    {"LinesBeyondTheReactions",
     report_with(kReactionOfNode2, kReactionOfNode2 + "\r\n    3      1.00000000E+00\r\n"), 3, 2,
     "DATA_ERROR : output.txt:49: beyond the 48 lines a report of the 3 nodes and 2 elements of "
     "input.txt has, its supports and controlled elements counted (was output.txt written from "
     "another input.txt?)"},
};

class ReadbackWholeFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(ReadbackWholeFailure, NamesKindLineAndWhatWasExpected) {
    const Failure& c = GetParam();
    EXPECT_EQ(read_whole(c.text, golden_model("two-cables-by-hand")), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Report, ReadbackWholeFailure, ::testing::ValuesIn(kWholeFailures),
                         [](const auto& test) { return std::string(test.param.name); });

// The report must be of input.txt as it stands: node 3 of the hand case stands at (5, 0, -3.75)
// having moved (0, 0, -3.75), so it was given at (5, 0, 0). A change of input.txt within the
// precision of the report's nine digits is rounding; a larger one is refused at the node's line
// of coordinates.
struct Moved {
    const char* name;
    const char* case_name;
    std::string from, to;  // in input.txt
    const char* expected;  // "" when the report is taken
};

const Moved kMoved[] = {
    {"Unchanged", "two-cables-by-hand", "3  5.0  0.0  0.0", "3  5.0  0.0  0.0", ""},
    {"XWithinRounding", "two-cables-by-hand", "3  5.0  0.0  0.0", "3  5.00000001  0.0  0.0", ""},
    {"XMoved", "two-cables-by-hand", "3  5.0  0.0  0.0", "3  5.000001  0.0  0.0",
     "DATA_ERROR : output.txt:23: node 3 was given at (5.00000000E+00, 0.00000000E+00, "
     "0.00000000E+00) (the report's coordinates less its displacement), input.txt puts it at "
     "(5.00000100E+00, 0.00000000E+00, 0.00000000E+00): output.txt is not the report of this "
     "input.txt; run cablenet first"},
    // The room is that of the figures printed: 3.75 and its displacement -3.75.
    {"ZWithinRounding", "two-cables-by-hand", "3  5.0  0.0  0.0", "3  5.0  0.0  1E-8", ""},
    {"ZMoved", "two-cables-by-hand", "3  5.0  0.0  0.0", "3  5.0  0.0  1E-7",
     "DATA_ERROR : output.txt:23: node 3 was given at (5.00000000E+00, 0.00000000E+00, "
     "0.00000000E+00) (the report's coordinates less its displacement), input.txt puts it at "
     "(5.00000000E+00, 0.00000000E+00, 1.00000000E-07): output.txt is not the report of this "
     "input.txt; run cablenet first"},
    {"FixedNodeMoved", "two-cables-by-hand", "2  10.0 0.0  0.0", "2  10.0 0.5  0.0",
     "DATA_ERROR : output.txt:22: node 2 was given at (1.00000000E+01, 0.00000000E+00, "
     "0.00000000E+00) (the report's coordinates less its displacement), input.txt puts it at "
     "(1.00000000E+01, 5.00000000E-01, 0.00000000E+00): output.txt is not the report of this "
     "input.txt; run cablenet first"},
};

void PrintTo(const Moved& c, std::ostream* out) { *out << c.name; }

class ReadbackMoved : public ::testing::TestWithParam<Moved> {};

TEST_P(ReadbackMoved, TakesOnlyTheReportOfThisInput) {
    const Moved& c = GetParam();
    std::string model = golden_model(c.case_name);
    const std::size_t at = model.find(c.from);
    ASSERT_NE(at, std::string::npos);
    model.replace(at, c.from.size(), c.to);
    EXPECT_EQ(read_whole(golden(c.case_name), model), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Report, ReadbackMoved, ::testing::ValuesIn(kMoved),
                         [](const auto& test) { return std::string(test.param.name); });

// A report whose points are not numbers cannot be compared, and is taken: the drawing tells it
// has no equilibrium.
TEST(Readback, PointsThatAreNoNumbersAreNotCompared) {
    EXPECT_EQ(read_whole(golden("nan-is-not-optimal"), golden_model("nan-is-not-optimal")), "");
}

// A file of a given size that is nowhere held whole: a head, then a pattern over and over. It
// counts the bytes it gives, which shows how far the reader went.
class Endless {
  public:
    Endless(std::string head, std::string pattern, std::size_t size)
        : head_(std::move(head)), pattern_(std::move(pattern)), size_(size) {
        cookie_io_functions_t io{};
        io.read = &Endless::give;
        file_.reset(fopencookie(this, "rb", io));
        if (!file_) throw std::runtime_error("cannot open an endless file");
    }
    Endless(const Endless&) = delete;
    Endless& operator=(const Endless&) = delete;

    std::FILE* get() const { return file_.get(); }
    std::size_t given() const { return given_; }

  private:
    static ssize_t give(void* cookie, char* buffer, std::size_t size) {
        Endless& self = *static_cast<Endless*>(cookie);
        std::size_t n = 0;
        for (; n < size && self.given_ < self.size_; ++n, ++self.given_) {
            const std::size_t at = self.given_;
            buffer[n] = at < self.head_.size()
                            ? self.head_[at]
                            : self.pattern_[(at - self.head_.size()) % self.pattern_.size()];
        }
        return static_cast<ssize_t>(n);
    }

    std::string head_;
    std::string pattern_;
    std::size_t size_;
    std::size_t given_ = 0;
    reader::File file_;
};

struct Flood {
    const char* name;
    std::string head;
    std::string pattern;
    const char* expected;
};

const Flood kFloods[] = {
    {"LineOfZeros", "", std::string(1, '\0'),
     "DATA_ERROR : output.txt:1: the line is longer than any line of a cablenet report (73 "
     "characters), found \"????????????????????????????????????????...\""},
    {"JunkLinesAfterTheSummary", report_before(" Node             Displ X"), "junk\r\n",
     "DATA_ERROR : output.txt:33: beyond the 32 lines a report of the 3 nodes and 2 elements of "
     "input.txt has up to its axial loads (was output.txt written from another input.txt?)"},
};

void PrintTo(const Flood& c, std::ostream* out) { *out << c.name; }

class ReadbackFlood : public ::testing::TestWithParam<Flood> {};

// 64 MiB that are no report: reading stops within the first of them.
TEST_P(ReadbackFlood, StopsAtTheFirstLineNoReportHas) {
    const Flood& c = GetParam();
    const Endless file(c.head, c.pattern, std::size_t{64} << 20);
    std::string failure;
    try {
        results::readback(file.get(), "output.txt", 3, 2);
    } catch (const NLP::Error& error) {
        failure = std::string(error.name()) + " : " + error.what();
    }
    EXPECT_EQ(failure, c.expected);
    EXPECT_LT(file.given(), std::size_t{1} << 20);
}

INSTANTIATE_TEST_SUITE_P(Report, ReadbackFlood, ::testing::ValuesIn(kFloods),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
