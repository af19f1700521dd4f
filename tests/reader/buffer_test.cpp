// The model file is read a chunk at a time into a buffer that is refilled as the reading goes
// and grown for a number longer than itself. Comment lines in front of a model put a chosen byte
// first in the second read, so that numbers, line ends and marker lines lie across the refill:
// what is read, and where an error is placed, must not depend on where the refill falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.hpp"
#include "reader/scanner.hpp"
#include "reader/sources.hpp"
#include "support/cable_example.hpp"
#include "support/model_text.hpp"

namespace {

using model::Model;
using support::example_with;
using support::kCableExample;
using support::with_crlf;

constexpr std::size_t kChunk = reader::Scanner::chunk;

// A model file behind comment lines.
struct Padded {
    std::string text;
    long long lines;  // the comment lines in front
};

// The text behind as many bytes of comment lines as make its byte at the first one of the
// second read.
Padded padded(const std::string& text, std::size_t at) {
    Padded result{"", 0};
    for (std::size_t left = kChunk - at; left > 0; ++result.lines) {
        const std::size_t length = std::min<std::size_t>(left, 80);
        result.text += std::string(length - 1, '-') + '\n';
        left -= length;
    }
    result.text += text;
    return result;
}

// The text with the first occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("not in the text: " + from);
    return text.replace(at, from.size(), to);
}

// Where the reader found each section's marker, count and header, less shift lines.
std::vector<long long> section_lines(reader::Sources& sources, long long shift) {
    std::vector<long long> lines;
    for (const reader::Section section :
         {reader::Section::parameters, reader::Section::nodes, reader::Section::materials,
          reader::Section::elements, reader::Section::states, reader::Section::supports,
          reader::Section::loads}) {
        const reader::SectionLines& found = sources.lines(section);
        lines.push_back(found.marker - shift);
        lines.push_back(found.count - shift);
        lines.push_back(found.header == 0 ? 0 : found.header - shift);
    }
    return lines;
}

const std::string kZeros(kChunk, '0');

// Layouts of the example, each with the bytes laid across the refill one after another, from
// the refill falling just before them to just after them.
struct Straddle {
    const char* name;
    std::string text;
    std::string across;
};

const Straddle kStraddles[] = {
    {"Real", kCableExample, " 1.6E8 "},
    {"SignedRealWithExponent", example_with("1  1.6E8  1.0E-4  0.01", "+1  +16e+7  1e-4  1.0E-2"),
     " +16e+7 "},
    {"IntegersToTheLineEnd", kCableExample, " 500 5\n:"},
    {"MarkerLine", kCableExample, "\n:Materials\n1\n"},
    {"HeaderLine", kCableExample, "\nNo.  X  Y  Z\n1 "},
    {"CrlfBetweenNumbers",
     with_crlf(example_with("0.9 20 1.0E-3 0 500 5\n", "0.9\n20\n\n1.0E-3 0\n  500\t5\n")),
     "0.9\r\n20\r\n\r\n1.0E-3"},
    {"CrlfEmptyLineBeforeMarker",
     with_crlf(example_with(":Nodes\n", "\n  a note: not a marker\n\n; another\n:Nodes\n")),
     "marker\r\n\r\n; another\r\n:Nodes\r\n"},
    {"CrlfAfterLastValue", with_crlf(kCableExample), "-1.0\r\n:Materials\r\n"},
    // The last byte of the file at the end of the first read, and then nothing.
    {"FileEnd", kCableExample, ":Loads\n0\n"},
    // An exponent mark as the 65th byte of the number.
    {"LongMantissaBeforeExponent", example_with("1.6E8", "1.6" + std::string(61, '0') + "E8"),
     " 1.6" + std::string(61, '0') + "E8 "},
    {"RealLongerThanTheBuffer", example_with("1.6E8", "1.6" + kZeros + "E8"), "1  1.6"},
    {"IntegerLongerThanTwice", example_with(":Nodes\n3\n", ":Nodes\n" + kZeros + kZeros + "3\n"),
     "\n:Nodes\n0"},
};

void PrintTo(const Straddle& straddle, std::ostream* os) { *os << straddle.name; }

class Straddling : public testing::TestWithParam<Straddle> {};

TEST_P(Straddling, ReadsAsWithoutTheRefill) {
    const std::string& text = GetParam().text;
    const std::string& across = GetParam().across;
    const std::size_t start = text.find(across);
    ASSERT_NE(start, std::string::npos);
    ASSERT_EQ(text.find(across, start + 1), std::string::npos) << "not unique: " << across;
    Model alone;
    reader::Sources alone_sources;
    ASSERT_EQ(support::read_failure(alone, text, alone_sources), "");

    for (std::size_t at = start; at <= start + across.size(); ++at) {
        SCOPED_TRACE("refill at byte " + std::to_string(at - start) + " of the bytes across");
        const Padded file = padded(text, at);
        Model model;
        reader::Sources sources;
        ASSERT_EQ(support::read_failure(model, file.text, sources), "");
        support::expect_example(model);
        EXPECT_EQ(section_lines(sources, file.lines), section_lines(alone_sources, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(ReaderBuffer, Straddling, testing::ValuesIn(kStraddles),
                         [](const auto& test) { return std::string(test.param.name); });

// Malformed files with the refill falling at each byte of across, before or at the fault: the
// report names the line and column of the file without the comment lines in front, shifted by
// them.
struct Fault {
    const char* name;
    std::string text;
    std::string across;
    const char* kind;
    long long line;
    long long column;
    std::string message;
};

const std::string kLongModulus = "1.6" + kZeros + "E8";

const Fault kFaults[] = {
    {"WordForInteger", example_with("1  1  3  1\n", "x2  1  3  1\n"), "\nx2  1", "DATA_ERROR", 17,
     1, "expected an integer (an element number), found \"x2\""},
    {"ExponentWithoutDigits", example_with("1.6E8", "1.6E+"), " 1.6E+ ", "DATA_ERROR", 13, 4,
     "expected a real (the modulus of material 1), found \"1.6E+\" (digits must follow the "
     "exponent mark)"},
    {"ColumnCountedAcrossTheRefill", example_with("0.0  -1.0", "0.0,-1.0"), "3  5.0  0.0,-1.0\n",
     "DATA_ERROR", 9, 9, "expected a real (the Y coordinate of node 3), found \"0.0,-1.0\""},
    {"LoneCarriageReturn", example_with("0.9 20 1.0E-3 0 500 5\n", "0.9 20 1.0E-3 0 500\r5\n"),
     " 500\r5\n", "DATA_ERROR", 3, 17,
     "expected an integer (the iteration limit), found \"500\\x0d5\" (the file holds a CR without "
     "LF, which ends no line here: save it with CR LF or LF line ends)"},
    {"CrlfLineBeforeTheFault", with_crlf(example_with("5.0  0.0  -1.0", "5.  0.0  -1.0")),
     "0.0\r\n3  5.  ", "DATA_ERROR", 9, 4,
     "expected a real (the X coordinate of node 3), found \"5.\" (digits must follow the "
     "point)"},
    {"IntegerOverflow", example_with(":Nodes\n3\n", ":Nodes\n2147483648\n"), "\n2147483648\n",
     "CONSTRAINT_ERROR", 5, 1,
     "integer 2147483648 outside -2147483648..2147483647 (the node count)"},
    {"FaultLinesAfterTheRefill", example_with("2  1  0.05", "2  3  x"), ":Nodes\n3\n",
     "CONSTRAINT_ERROR", 22, 4, "state 3 outside 0..2"},
    {"FileEndsWithoutLineEnd", kCableExample.substr(0, kCableExample.size() - 1), ":Loads\n0",
     "END_ERROR", 33, 2, "the file ends right after the load count; the line needs a line end"},
    {"FileEndsBeforeMarker", kCableExample.substr(0, kCableExample.find(":Loads")), "2 3 0.0\n",
     "END_ERROR", 32, 1, "the file ends before the loads section (a line starting with ':')"},
    {"FaultOnTheLineOfANumberLongerThanTheBuffer",
     example_with("1  1.6E8  1.0E-4", "1  " + kLongModulus + "  1.0E-"), "1  1.6", "DATA_ERROR", 13,
     static_cast<long long>(4 + kLongModulus.size() + 2),
     "expected a real (the area of material 1), found \"1.0E-\" (digits must follow the "
     "exponent mark)"},
    {"FaultLinesAfterANumberLongerThanTwice",
     replaced(example_with(":Nodes\n3\n", ":Nodes\n" + kZeros + kZeros + "3\n"), "1  1  3  1\n",
              "x2  1  3  1\n"),
     "\n:Nodes\n0", "DATA_ERROR", 17, 1, "expected an integer (an element number), found \"x2\""},
    {"MalformedNumberLongerThanTheBuffer", example_with("1.6E8", "1." + kZeros + "E"), "1  1.00",
     "DATA_ERROR", 13, 4,
     "expected a real (the modulus of material 1), found \"1.0000000000000000000000...\" (digits "
     "must follow the exponent mark)"},
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

class Faulty : public testing::TestWithParam<Fault> {};

TEST_P(Faulty, IsReportedWhereItStands) {
    const Fault& fault = GetParam();
    const std::size_t start = fault.text.find(fault.across);
    ASSERT_NE(start, std::string::npos);
    ASSERT_EQ(fault.text.find(fault.across, start + 1), std::string::npos)
        << "not unique: " << fault.across;
    for (std::size_t at = start; at <= start + fault.across.size(); ++at) {
        SCOPED_TRACE("refill at byte " + std::to_string(at - start) + " of the bytes across");
        const Padded file = padded(fault.text, at);
        Model model;
        EXPECT_EQ(support::read_failure(model, file.text),
                  std::string(fault.kind) +
                      " : input.txt:" + std::to_string(fault.line + file.lines) + ":" +
                      std::to_string(fault.column) + ": " + fault.message);
    }
}

INSTANTIATE_TEST_SUITE_P(ReaderBuffer, Faulty, testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
