// Standard output that cannot be written is a failure: the summary is what an engineer reads
// first, and a run that lost it must not look like a run that went well.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;

struct Program {
    const char* name;
    const char* program;  // next to cablenet
};

void PrintTo(const Program& c, std::ostream* os) { *os << c.name; }

const Program kPrograms[] = {{"cablenet", "cablenet"}, {"check", "cablenet-check"}};

class LostConsole : public testing::TestWithParam<Program> {};

TEST_P(LostConsole, IsAUseError) {
    support::ScratchFolder folder;
    fs::copy_file(fs::path(CABLENET_SOURCE_DIR) / "tests/cases/single-cable-by-hand/input.txt",
                  folder.path() / "input.txt");
    const std::string program =
        (fs::path(CABLENET_EXE).parent_path() / GetParam().program).string();
    const support::Run run =
        support::run_in(folder.path(), "/bin/sh", {"-c", "exec \"$0\" >/dev/full", program});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\nraised USE_ERROR : standard output cannot be written\n");
}

INSTANTIATE_TEST_SUITE_P(Console, LostConsole, testing::ValuesIn(kPrograms),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
