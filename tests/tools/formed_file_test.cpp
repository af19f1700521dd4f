// The model file of a found form as the engineer reads it: the words of the drawn file kept
// around the found values (the material remarks, the lines after the title, the markers'
// texts, the headers, the comments), and the title saying once how the form was found, however
// often it is found again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::ScratchFolder;

const std::string kForm = (fs::path(CABLENET_EXE).parent_path() / "cablenet-form").string();

// A cable of two pretensioned elements between two held ends, pulled down at its middle; the
// mast's material is drawn but not yet used.
const char* const kDrawn =
    "Mast and cable\n"
    "  units kN and m\n"
    ":Run parameters  as usual\n"
    "0.9 20 1.0E-3 1.0 500 5\n"
    ":Nodes  coordinates in m\n"
    "3\n"
    "No.   X   Y   Z\n"
    "1 0 0 0\n"
    "2 10 0 0\n"
    "3 5 0 0\n"
    "node 3 hangs\n"
    ":Materials\n"
    "2\n"
    "No.  E  A  w\n"
    "1 1.6E8 1.0E-4 0   edge cable 2x36\n"
    "2 2.1E8 4.0E-3 0\tbar  CHS 273x10 mast  \n"
    ":Elements\n"
    "2\n"
    "No.  End1  End2  Mat\n"
    "1 1 3 1\n"
    "2 3 2 1\n"
    ":States   pretension\n"
    "2\n"
    "No.  State  Stress\n"
    "1 2 1.0E5\n"
    "2 2 1.0E5\n"
    ":Supports\n"
    "6\n"
    "Node  Dir  Disp\n"
    "1 1 0\n1 2 0\n1 3 0\n2 1 0\n2 2 0\n2 3 0\n"
    ":Loads  snow\n"
    "1\n"
    "Node  Dir  Force\n"
    "3 3 -1\n";

// The words of the drawn file, in their order, each a whole line of formed.txt but the
// remarks, which end theirs.
const std::vector<std::string> kWords = {
    "Form-found by cablenet-form: Mast and cable",
    "  units kN and m",
    ":Run parameters  as usual",
    ":Nodes  coordinates in m",
    "No.   X   Y   Z",
    "node 3 hangs",
    ":Materials",
    "No.  E  A  w",
    "  edge cable 2x36",
    "  bar  CHS 273x10 mast",
    "No.  End1  End2  Mat",
    ":States   pretension",
    "No.  State  Stress",
    "Node  Dir  Disp",
    ":Loads  snow",
    "Node  Dir  Force",
};

// Each of the words in formed.txt, in order, the title first; a material's remark ends its
// line.
void expect_words(const std::string& formed) {
    ASSERT_EQ(formed.rfind(kWords[0] + "\r\n", 0), 0u) << formed;
    std::size_t at = 0;
    for (const std::string& words : kWords) {
        const bool remark = words.starts_with("  ");
        const std::size_t found = formed.find(words + "\r\n", at);
        ASSERT_NE(found, std::string::npos) << words << "\n" << formed;
        if (!remark) {
            EXPECT_TRUE(found == 0 || formed[found - 1] == '\n') << words;
        }
        at = found + words.size();
    }
}

TEST(FormedFile, KeepsTheWordsOfTheDrawnFile) {
    ScratchFolder folder;
    support::write_file("input.txt", kDrawn);
    const support::Run run = support::run_in(folder.path(), kForm, {"--forces"});
    ASSERT_EQ(run.status, 0) << run.err;
    expect_words(contents("formed.txt"));
}

TEST(FormedFile, AFoundFormFoundAgainSaysHowOnce) {
    ScratchFolder folder;
    support::write_file("input.txt", kDrawn);
    ASSERT_EQ(support::run_in(folder.path(), kForm, {"--forces"}).status, 0);
    fs::rename("formed.txt", "input.txt");
    const support::Run again = support::run_in(folder.path(), kForm, {"--forces"});
    ASSERT_EQ(again.status, 0) << again.err;
    expect_words(contents("formed.txt"));
}

}  // namespace
