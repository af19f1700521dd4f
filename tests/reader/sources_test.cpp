// The reader's observer: the line of every marker, count, header and data line, the lines
// replaced by later ones, and a marker taken for a header.
#include "reader/sources.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "reader/input.hpp"
#include "support/model_text.hpp"

namespace {

using model::Model;
using reader::Sources;

// Reads text as the model file with an observer; returns "" or the error's name.
std::string read(Model& model, Sources& sources, const std::string& text) {
    const std::string failure = support::read_failure(model, text, sources);
    return failure.substr(0, failure.find(' '));
}

// Line numbers on the right; values spread over two lines in node 2 and the parameters.
const char* const kModel =
    "title\n"                // 1
    ":Run parameters\n"      // 2
    "0.9 20\n"               // 3
    "1.0E-3 0 500 5\n"       // 4
    "comment\n"              // 5
    ":Nodes\n"               // 6
    "3\n"                    // 7
    "No. X Y Z\n"            // 8
    "1 0 0 0\n"              // 9
    "\n"                     // 10
    "2\n"                    // 11
    "  10 0 0\n"             // 12
    "2 10 0 0  repeated\n"   // 13
    ":Materials\n"           // 14
    "1\n"                    // 15
    "No. E A W\n"            // 16
    "1 1.6E8 1.0E-4 0.01\n"  // 17
    ":Elements\n"            // 18
    "1\n"                    // 19
    "No. 1 2 M\n"            // 20
    "1 1 2 1\n"              // 21
    ":States\n"              // 22
    "2\n"                    // 23
    "No. State Cut\n"        // 24
    "1 1 0.05\n"             // 25
    "1 2 100\n"              // 26
    ":Supports\n"            // 27
    "3\n"                    // 28
    "Node Dir Disp\n"        // 29
    "1 1 0\n"                // 30
    "1 3 0\n"                // 31
    "1 1 0.5\n"              // 32
    ":Loads\n"               // 33
    "1\n"                    // 34
    ":Force header\n"        // 35
    "2 3 -1\n";              // 36

TEST(Sources, EveryDataLineIsFoundByItsEntry) {
    Model model;
    Sources sources;
    ASSERT_EQ(read(model, sources, kModel), "");

    EXPECT_EQ(sources.parameters.marker, 2);
    EXPECT_EQ(sources.parameters.count, 3);
    EXPECT_EQ(sources.parameters.header, 0);

    EXPECT_EQ(sources.nodes.marker, 6);
    EXPECT_EQ(sources.nodes.count, 7);
    EXPECT_EQ(sources.nodes.header, 8);
    EXPECT_EQ(sources.node_lines(1), 9);
    EXPECT_EQ(sources.node_lines(2), 13);
    EXPECT_EQ(sources.node_lines(3), 0);
    ASSERT_EQ(sources.nodes.repeats.size(), 1u);
    EXPECT_EQ(sources.nodes.repeats[0].number, 2);
    EXPECT_EQ(sources.nodes.repeats[0].direction, 0);
    EXPECT_EQ(sources.nodes.repeats[0].earlier, 11);
    EXPECT_EQ(sources.nodes.repeats[0].later, 13);

    EXPECT_EQ(sources.materials.marker, 14);
    EXPECT_EQ(sources.material_lines(1), 17);
    EXPECT_EQ(sources.elements.header, 20);
    EXPECT_EQ(sources.element_lines(1), 21);

    EXPECT_EQ(sources.state_lines(1), 26);
    ASSERT_EQ(sources.states.repeats.size(), 1u);
    EXPECT_EQ(sources.states.repeats[0].earlier, 25);

    EXPECT_EQ(sources.support_lines(1, 1), 32);
    EXPECT_EQ(sources.support_lines(1, 2), 0);
    EXPECT_EQ(sources.support_lines(1, 3), 31);
    ASSERT_EQ(sources.supports.repeats.size(), 1u);
    EXPECT_EQ(sources.supports.repeats[0].number, 1);
    EXPECT_EQ(sources.supports.repeats[0].direction, 1);
    EXPECT_EQ(sources.supports.repeats[0].earlier, 30);
    EXPECT_EQ(sources.supports.repeats[0].later, 32);

    // A header that begins with ':' is skipped like any header, and told.
    EXPECT_EQ(sources.loads.header, 35);
    EXPECT_TRUE(sources.loads.header_is_marker);
    EXPECT_FALSE(sources.supports.header_is_marker);
    EXPECT_EQ(sources.load_lines(2, 3), 36);
}

TEST(Sources, SectionsWithoutDataKeepNoHeader) {
    Model model;
    Sources sources;
    ASSERT_EQ(read(model, sources, ":\n1 2 3 4 5 6\n:\n0\nh\n:\n0\nh\n:\n0\nh\n:\n0\n:\n0\n:\n0\n"),
              "");
    EXPECT_EQ(sources.nodes.header, 5);
    EXPECT_EQ(sources.states.count, 13);
    EXPECT_EQ(sources.states.header, 0);
    EXPECT_EQ(sources.loads.marker, 16);
    EXPECT_EQ(sources.loads.header, 0);
}

// A node count of 0 takes the materials marker for its header; the observer keeps what was
// read up to the failure that follows.
TEST(Sources, AMarkerTakenForAHeaderIsKeptWhenTheReadingFails) {
    Model model;
    Sources sources;
    EXPECT_EQ(read(model, sources,
                   ":Run\n1 2 3 4 5 6\n:Nodes\n0\n:Materials\n1\nNo.\n1 1 1 1\n:Elements\n"
                   "1\nNo.\n1 1 2 1\n"),
              "END_ERROR");
    EXPECT_EQ(sources.nodes.header, 5);
    EXPECT_TRUE(sources.nodes.header_is_marker);
    EXPECT_EQ(sources.materials.marker, 9);
}

// The lines after a section's data, up to the next marker, and after the loads to the end of
// the file: heard with their text, without the line end. The counts as written are kept.
TEST(Sources, LinesAfterTheDataAreHeard) {
    Model model;
    Sources sources;
    ASSERT_EQ(read(model, sources,
                   ":Run\n"           // 1
                   "1 2 3 4 5 6\n"    // 2
                   "after the run\n"  // 3
                   ":Nodes\n"         // 4
                   "1\n"              // 5
                   "No.\n"            // 6
                   "1 0 0 0\n"        // 7
                   "2 1 0 0\n"        // 8
                   "\n"               // 9
                   ":Materials\n"     // 10
                   "0\n"              // 11
                   "No.\n"            // 12
                   ":Elements\n"      // 13
                   "0\n"              // 14
                   "No.\n"            // 15
                   ":States\n"        // 16
                   "-2\n"             // 17
                   "1 1 0.5\n"        // 18
                   ":Supports\n"      // 19
                   "0\n"              // 20
                   ":Loads\n"         // 21
                   "0\n"              // 22
                   "3 3 -1\r\n"       // 23
                   ":not read\n"      // 24
                   "last"),           // 25
              "");
    const auto lines = [](const reader::SectionLines& section) {
        std::string text;
        for (const reader::Line& line : section.skipped)
            text += std::to_string(line.number) + ":" + line.text + "|";
        return text;
    };
    EXPECT_EQ(lines(sources.parameters), "3:after the run|");
    EXPECT_EQ(lines(sources.nodes), "8:2 1 0 0|9:|");
    EXPECT_EQ(lines(sources.materials), "");
    EXPECT_EQ(lines(sources.states), "18:1 1 0.5|");
    EXPECT_EQ(lines(sources.loads), "23:3 3 -1|24::not read|25:last|");
    EXPECT_EQ(sources.nodes.size, 1);
    EXPECT_EQ(sources.states.size, -2);
    EXPECT_EQ(sources.parameters.size, 0);
}

// Hearing those lines changes nothing in what the reader reads or how it fails, to the column.
TEST(Sources, HearingTheSkippedLinesChangesNoFailure) {
    const char* const head = ":Run\n1 2 3 4 5 6\n:Nodes\n0\nNo.\n";
    for (const std::string tail : {"x", "xy", "x\n", "\n", "\r", "comment\n:Materials\n0\nNo.\nz",
                                   "comment\n:Materials\n1\nNo.\n1 1 1\n"}) {
        Model plain;
        Model heard;
        Sources sources;
        const std::string failure = support::read_failure(plain, head + tail);
        EXPECT_NE(failure, "") << tail;
        EXPECT_EQ(support::read_failure(heard, head + tail, sources), failure) << tail;
    }
    // Nor do the lines before the first marker, nor a CR without LF among the lines heard,
    // which the failure's hint tells of either way.
    for (const std::string text :
         {"x", "xy", "\r", "t\rx\n", "t\rx", "t\n x\n:Run\n1 2 3 4 5 6 7\n",
          ":Run\n1 2 3 4 5 6\nnote\rmore\n:Nodes\nx\n", ":Run\n1 2 3 4 5 6\nnote\rmore"}) {
        Model plain;
        Model heard;
        Sources sources;
        const std::string failure = support::read_failure(plain, text);
        EXPECT_NE(failure, "") << text;
        EXPECT_EQ(support::read_failure(heard, text, sources), failure) << text;
    }
}

// The words around the data, as written: the lines before the first marker, what follows
// each marker's ':', and each header line (none where no header was skipped, nor a marker
// taken for one, where the file then runs out).
TEST(Sources, TheWordsAroundTheDataAreHeard) {
    Model model;
    Sources sources;
    ASSERT_EQ(read(model, sources,
                   "\n"                             // 1
                   "Mast  \r\n"                     // 2
                   "  units kN, m\n"                // 3
                   ":Run parameters  usual\r\n"     // 4
                   "1 2 3 4 5 6\n"                  // 5
                   ":\n"                            // 6
                   "1\n"                            // 7
                   "No.\tX  Y  Z \r\n"              // 8
                   "1 0 0 0\n"                      // 9
                   ":Materials m\n"                 // 10
                   "1\n"                            // 11
                   "No.\n"                          // 12
                   "1 1 1 1  bar  CHS 273x10 \r\n"  // 13
                   ":Elements\n"                    // 14
                   "0\n"                            // 15
                   "\n"                             // 16
                   ":States\n"                      // 17
                   "0\n"                            // 18
                   ":Supports\n"                    // 19
                   "1\n"                            // 20
                   ":Loads\n"                       // 21
                   "0\n"),                          // 22
              "END_ERROR");
    std::string preamble;
    for (const reader::Line& line : sources.preamble)
        preamble += std::to_string(line.number) + ":" + line.text + "|";
    EXPECT_EQ(preamble, "1:|2:Mast  |3:  units kN, m|");
    EXPECT_EQ(sources.parameters.marker_text, "Run parameters  usual");
    EXPECT_EQ(sources.parameters.header_text, "");
    EXPECT_EQ(sources.nodes.marker_text, "");
    EXPECT_EQ(sources.nodes.header_text, "No.\tX  Y  Z ");
    EXPECT_EQ(sources.materials.marker_text, "Materials m");
    EXPECT_EQ(sources.materials.header_text, "No.");
    EXPECT_EQ(sources.elements.header_text, "");
    EXPECT_EQ(sources.states.header_text, "");
    EXPECT_EQ(sources.supports.marker_text, "Supports");
    EXPECT_TRUE(sources.supports.header_is_marker);
    ASSERT_EQ(model.remarks.size(), 1u);
    EXPECT_EQ(model.remarks[0], "bar  CHS 273x10");
}

}  // namespace
