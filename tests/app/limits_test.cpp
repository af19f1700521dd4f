// Under a limit on its address space (ulimit -v) a run ends as it would without one, or at once
// with STORAGE_ERROR: the standard run loads no library it does not use and so starts no thread
// of one, and a factorisation that has not the room for its libraries ends the run before it
// begins, with no files written, where a library of its would have spun or ended the run by a
// signal.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;

const fs::path kCases = fs::path(CABLENET_SOURCE_DIR) / "tests" / "cases";
const fs::path kBuilt = fs::path(CABLENET_EXE).parent_path();

struct Limited {
    const char* name;
    const char* program;
    std::vector<std::string> options;
    int kilobytes;  // as ulimit -v counts
    bool completes;
};

// The three-node cable needs some 8 MB; the factorisation's libraries and the buffer of their
// BLAS some 210 MB.
const Limited kLimited[] = {
    {"StandardRunIn40MB", "cablenet", {}, 40000, true},
    {"StandardRunIn100MB", "cablenet", {}, 100000, true},
    {"NewtonIn150MB", "cablenet", {"--newton"}, 150000, false},
    {"FormFindingIn150MB", "cablenet-form", {}, 150000, false},
};

void PrintTo(const Limited& limited, std::ostream* os) { *os << limited.name; }

class UnderAMemoryLimit : public testing::TestWithParam<Limited> {};

TEST_P(UnderAMemoryLimit, EndsAsWithoutOneOrWithStorageError) {
    const Limited& limited = GetParam();
    if (support::kSanitized) GTEST_SKIP() << "a sanitizer's build cannot run under a memory limit";
    support::ScratchFolder folder;
    const fs::path expected = kCases / "cable-example";
    fs::copy_file(expected / "input.txt", folder.path() / "input.txt");
    std::vector<std::string> arguments = {
        "-c", "ulimit -v " + std::to_string(limited.kilobytes) + " && exec \"$0\" \"$@\"",
        (kBuilt / limited.program).string()};
    arguments.insert(arguments.end(), limited.options.begin(), limited.options.end());
    const support::Run run = support::run_in(folder.path(), "/bin/sh", arguments);
    if (limited.completes) {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, contents((expected / "stdout.txt").string()));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(contents("output.txt"), contents((expected / "output.txt").string()));
        EXPECT_EQ(contents("autocad.scr"), contents((expected / "autocad.scr").string()));
    } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "\nraised STORAGE_ERROR : memory exhausted\n");
        EXPECT_EQ(folder.listing(), "input.txt");
    }
}

INSTANTIATE_TEST_SUITE_P(Program, UnderAMemoryLimit, testing::ValuesIn(kLimited),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
