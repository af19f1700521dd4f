// cablenet-gen writes model files that cablenet reads as they are and solves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

const std::string kGen =
    (std::filesystem::path(CABLENET_EXE).parent_path() / "cablenet-gen").string();

struct Kind {
    const char* name;
    std::vector<std::string> arguments;
};

const Kind kKinds[] = {
    {"hypar", {"hypar", "--size", "8"}},
    {"flat", {"flat", "--size", "7", "--point", "5"}},
    {"radial", {"radial", "--size", "12", "--rings", "3"}},
    {"cable", {"cable", "--size", "6", "--rise", "1.5"}},
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

class Gen : public testing::TestWithParam<Kind> {};

TEST_P(Gen, WritesAModelThatCablenetSolves) {
    support::ScratchFolder folder;
    std::vector<std::string> arguments = GetParam().arguments;
    arguments.insert(arguments.end(), {"-o", "input.txt"});
    const support::Run gen = support::run_in(folder.path(), kGen, arguments);
    ASSERT_EQ(gen.status, 0) << gen.err;
    const support::Run run = support::run_in(folder.path(), CABLENET_EXE);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Optimal\nMinor = ", 0), 0u) << run.out;
    EXPECT_EQ(folder.listing(), "autocad.scr input.txt output.txt");
}

INSTANTIATE_TEST_SUITE_P(Tools, Gen, testing::ValuesIn(kKinds),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Gen, WritesToStandardOutputByDefault) {
    support::ScratchFolder folder;
    const support::Run gen = support::run_in(folder.path(), kGen, {"cable", "--size", "2"});
    EXPECT_EQ(gen.status, 0);
    EXPECT_EQ(gen.out.rfind("Cable of 2 segments", 0), 0u) << gen.out;
    EXPECT_NE(gen.out.find(":Nodes\n3\n"), std::string::npos);
}

// What a user types first: the size right after the kind.
TEST(Gen, TakesTheSizeAfterTheKind) {
    support::ScratchFolder folder;
    const support::Run positional = support::run_in(folder.path(), kGen, {"hypar", "4"});
    const support::Run named = support::run_in(folder.path(), kGen, {"hypar", "--size", "4"});
    EXPECT_EQ(positional.status, 0);
    EXPECT_EQ(positional.out, named.out);
    const support::Run wrong = support::run_in(folder.path(), kGen, {"hypar", "four"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err,
              "\nraised USE_ERROR : cablenet-gen: Could not convert: --size = four (try --help)\n");
}

}  // namespace
