// Every file of the results is written under a temporary name and renamed into place. A folder
// where the file should go (tests may run as root, so a directory stands in the way instead of
// missing permissions) makes the rename a USE_ERROR that names the file; the folder and what it
// holds stay as they were, and no temporary file is left beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "model/errors.hpp"
#include "results/autocad.hpp"
#include "results/output.hpp"
#include "results/textfile.hpp"
#include "support/samples.hpp"
#include "support/scratch.hpp"

namespace {

struct Writer {
    const char* name;
    const char* file;
    void (*write)();
};

const Writer kWriters[] = {
    {"Report", "output.txt", [] { results::output(support::three_states()); }},
    {"Script", "autocad.scr", [] { results::autocad(support::three_states()); }},
    {"TextFile", "report.txt",
     [] {
         results::TextFile file("report.txt");
         file.text("result");
         file.close();
     }},
};

void PrintTo(const Writer& writer, std::ostream* os) { *os << writer.name; }

class Unwritable : public testing::TestWithParam<Writer> {};

TEST_P(Unwritable, IsUseErrorAndLeavesNoTemporary) {
    const Writer& writer = GetParam();
    support::ScratchFolder folder;
    const std::string inside = std::string(writer.file) + "/earlier";
    std::filesystem::create_directory(writer.file);
    support::write_file(inside, "kept");
    try {
        writer.write();
        FAIL() << writer.file << " was written";
    } catch (const model::UseError& error) {
        EXPECT_STREQ(error.name(), "USE_ERROR");
        EXPECT_EQ(std::string(error.what()),
                  std::string(writer.file) + " cannot be replaced: Is a directory");
    }
    EXPECT_EQ(support::contents(inside), "kept");
    EXPECT_EQ(folder.listing(), writer.file);
}

INSTANTIATE_TEST_SUITE_P(Results, Unwritable, testing::ValuesIn(kWriters),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
