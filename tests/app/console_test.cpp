// Standard output that cannot be written is a failure: the summary is what an engineer reads
// first, and a run that lost it must not look like a run that went well. A full device and a
// pipe whose reader has gone (`cablenet | head -1`) are the same loss, told once as a use error;
// a run fails before its files replace the earlier ones, and a job says what it wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/program.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::write_file;

// The one way a console is lost, or the other.
enum class Lost { full_device, unread_pipe };

// Runs program in folder with its standard output on /dev/full, or on a pipe whose read end is
// closed before it starts; its standard error is returned, with its exit status (-1 when a signal
// ended it).
support::Run lost_console(const fs::path& folder, const std::string& program,
                          const std::vector<std::string>& arguments, Lost way) {
    const support::ScratchFolder streams;
    const std::string err = (streams.path() / "err").string();
    int ends[2] = {-1, -1};
    if (way == Lost::unread_pipe) {
        if (::pipe(ends) != 0) return support::Run{-2, "", "no pipe"};
        ::close(ends[0]);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string where = folder.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = way == Lost::unread_pipe ? ends[1] : ::open("/dev/full", O_WRONLY);
        const int in = ::open("/dev/null", O_RDONLY);
        const int error = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0 || in < 0 || error < 0 || ::chdir(where.c_str()) != 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(error, 2);
        // As a shell starts it.
        ::signal(SIGPIPE, SIG_DFL);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (way == Lost::unread_pipe) ::close(ends[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return support::Run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", contents(err)};
}

const fs::path kCable =
    fs::path(CABLENET_SOURCE_DIR) / "tests/cases/single-cable-by-hand/input.txt";

// The cable pulled once and twice as hard.
const char kCases[] =
    "Pulled\n"
    ":Load cases\n1\nNo. Title\n1 Pull\n"
    ":Case loads\n1\nCase Node Dir Force\n1 2 1 10.0\n"
    ":Combinations\n2\nNo. Title\n1 Once\n2 Twice\n"
    ":Combination factors\n2\nCombination Case Factor\n1 1 1.0\n2 1 2.0\n";

std::string next_to_cablenet(const char* program) {
    return (fs::path(CABLENET_EXE).parent_path() / program).string();
}

struct Console {
    const char* name;
    const char* program;  // next to cablenet
    std::vector<std::string> arguments;
    bool solved;          // the job's folders solved before, for the gathering
    const char* told;     // what follows "standard output cannot be written"
    const char* listing;  // the folder afterwards
};

const Console kConsoles[] = {
    {"Run",
     "cablenet",
     {},
     false,
     ": the console summary is lost, and no result file was written (those of an earlier run are "
     "as they were)",
     "cases.txt input.txt output.txt"},
    {"Check", "cablenet-check", {}, false, "", "cases.txt input.txt output.txt"},
    {"Job",
     "cablenet",
     {"--cases"},
     false,
     ": the lines of the combinations are lost, and no envelope was written; their folders hold "
     "their results: gather them with cablenet --envelope",
     "cases cases.txt input.txt output.txt"},
    {"Gathering",
     "cablenet",
     {"--envelope"},
     true,
     ": envelope.txt and reactions.csv were written, but the summary is lost",
     "cases cases.txt envelope.txt input.txt output.txt reactions.csv"},
    {"Folders",
     "cablenet",
     {"--cases", "--prepare"},
     false,
     ": the folders of the job were written, but how to solve them is lost",
     "cases cases.txt input.txt output.txt"},
};

struct LostConsoleCase {
    Console console;
    Lost way;
};

void PrintTo(const LostConsoleCase& c, std::ostream* os) {
    *os << c.console.name << (c.way == Lost::full_device ? " on /dev/full" : " on a closed pipe");
}

class LostConsole : public testing::TestWithParam<LostConsoleCase> {};

TEST_P(LostConsole, IsOneUseErrorBeforeTheFilesOrSayingWhichWereWritten) {
    const Console& c = GetParam().console;
    const support::ScratchFolder folder;
    fs::copy_file(kCable, folder.path() / "input.txt");
    write_file("cases.txt", kCases);
    if (c.solved) {
        ASSERT_EQ(support::run_in(folder.path(), CABLENET_EXE, {"--cases"}).status, 0);
        fs::remove("envelope.txt");
    }
    write_file("output.txt", "an earlier report\r\n");
    const support::Run run =
        lost_console(folder.path(), next_to_cablenet(c.program), c.arguments, GetParam().way);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("\nraised USE_ERROR : standard output cannot be written") +
                           c.told + "\n");
    EXPECT_EQ(folder.listing(), c.listing);
    EXPECT_EQ(contents("output.txt"), "an earlier report\r\n");
    // A job's combinations are solved all the same, each once.
    if (c.arguments == std::vector<std::string>{"--cases"}) {
        for (const char* status : {"cases/1/status.txt", "cases/2/status.txt"})
            EXPECT_TRUE(contents(status).starts_with("Optimal\r\n")) << status;
    }
}

std::vector<LostConsoleCase> lost_consoles() {
    std::vector<LostConsoleCase> cases;
    for (const Console& console : kConsoles)
        for (const Lost way : {Lost::full_device, Lost::unread_pipe})
            cases.push_back(LostConsoleCase{console, way});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Console, LostConsole, testing::ValuesIn(lost_consoles()),
                         [](const auto& test) {
                             return std::string(test.param.console.name) +
                                    (test.param.way == Lost::full_device ? "OnAFullDevice"
                                                                         : "OnAClosedPipe");
                         });

}  // namespace
