// The buffered text file: its bytes, its move into place, and its failures.
#include "results/textfile.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include "model/errors.hpp"
#include "model/fingerprint.hpp"
#include "support/scratch.hpp"

namespace {

using support::contents;

// Gives the name a file has until it is closed, which carries the process number: report.txt in
// process 1234 is written as report.txt.1234.tmp. FailedCreationIsUseError depends on this
// matching the name that TextFile opens.
std::string temporary_of(const std::string& name) {
    return name + "." + std::to_string(::getpid()) + ".tmp";
}

TEST(TextFile, WritesPiecesWithWindowsLineEnds) {
    support::ScratchFolder folder;
    results::TextFile file("report.txt");
    file.text("a");
    file.fill('-', 3);
    // A count of zero or below adds nothing, so the number follows the three dashes directly.
    file.fill('x', 0);
    file.fill('x', -2);
    // Right-aligned in four columns: 42 comes out as two blanks and two digits.
    file.integer(42, 4);
    file.end();
    // A real keeps a column for its sign, so 1.5 would start with a blank where -12.5 has its
    // minus; the coordinate 0.5 after it has no such blank.
    file.real(-12.5);
    file.coordinate(0.5);
    file.end();
    file.close();
    EXPECT_EQ(contents("report.txt"), "a---  42\r\n-1.25000000E+015.00000000E-01\r\n");
    EXPECT_EQ(folder.listing(), "report.txt");
}

TEST(TextFile, NothingAppearsBeforeClose) {
    support::ScratchFolder folder;
    support::write_file("report.txt", "earlier");
    results::TextFile file("report.txt");
    file.text("later");
    EXPECT_EQ(contents("report.txt"), "earlier");
    file.close();
    EXPECT_EQ(contents("report.txt"), "later");
}

// Far more than one buffer, through every kind of write, crossing the buffer's end at odd
// places.
TEST(TextFile, LongFileKeepsEveryByte) {
    support::ScratchFolder folder;
    std::string expected;
    {
        results::TextFile file("long.txt");
        const std::string words(1000003, 'w');
        file.text(words);
        expected += words;
        for (int i = 0; i < 50000; ++i) {
            // The count runs from 0 to 6, so the lines vary between 23 and 29 bytes and their
            // pieces do not keep meeting a buffer's end at the same place.
            file.fill('.', i % 7);
            expected.append(static_cast<std::size_t>(i % 7), '.');
            file.integer(i, 6);
            std::string number = std::to_string(i);
            // Blanks up to six columns: 42 gets four of them, and 49999, the largest, still gets
            // one.
            expected += std::string(number.size() < 6 ? 6 - number.size() : 0, ' ') + number;
            file.real(1.5);
            expected += " 1.50000000E+00";
            file.end();
            expected += "\r\n";
        }
        file.fill('#', 700001);
        expected.append(700001, '#');
        file.close();
    }
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two strings of some three
    // million bytes.
    EXPECT_TRUE(contents("long.txt") == expected);
    EXPECT_EQ(folder.listing(), "long.txt");
}

TEST(TextFile, AbandonedFileLeavesNoTrace) {
    support::ScratchFolder folder;
    support::write_file("report.txt", "earlier");
    {
        // The scope ends without a close, so the destructor alone has to remove the temporary file
        // and leave the earlier report as it was.
        results::TextFile file("report.txt");
        file.text("half a report");
    }
    EXPECT_EQ(contents("report.txt"), "earlier");
    EXPECT_EQ(folder.listing(), "report.txt");
}

TEST(TextFile, FailedCreationIsUseError) {
    support::ScratchFolder folder;
    support::write_file("report.txt", "earlier");
    // A directory under the temporary name makes opening it for writing fail, even for root.
    std::filesystem::create_directory(temporary_of("report.txt"));
    try {
        results::TextFile file("report.txt");
        FAIL() << "creation succeeded";
    } catch (const model::UseError& error) {
        EXPECT_EQ(std::string(error.what()), "report.txt cannot be created: Is a directory");
    }
    EXPECT_EQ(contents("report.txt"), "earlier");
}

// A file size limit makes write(2) fail with EFBIG once the signal it raises is ignored.
TEST(TextFile, FailedWriteIsUseErrorAndLeavesNoTemporary) {
    support::ScratchFolder folder;
    support::write_file("report.txt", "earlier");
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // without privileges.
    small.rlim_cur = 4096;
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message = "no failure";
    try {
        results::TextFile file("report.txt");
        // Far above the 4096 bytes allowed. The failure may come from here or from close, as both
        // are in the try block.
        file.fill('x', 3000000);
        file.close();
    } catch (const model::UseError& error) {
        // Kept for later instead of checked here: the limit and the signal's handling belong to
        // the whole process and are put back before any expectation runs.
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);
    EXPECT_EQ(message, "report.txt cannot be written: File too large");
    EXPECT_EQ(contents("report.txt"), "earlier");
    EXPECT_EQ(folder.listing(), "report.txt");
}

TEST(TextFile, MissingFolderIsUseError) {
    support::ScratchFolder folder;
    try {
        results::TextFile file("absent/report.txt");
        FAIL() << "creation succeeded";
    } catch (const model::UseError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "absent/report.txt cannot be created: No such file or directory");
    }
    EXPECT_EQ(folder.listing(), "");
}

// Files closed together take their places together: when one cannot, those before it are put
// back, and no file appears that was not there.
struct Pair {
    const char* name;
    bool first_earlier;    // a.txt holds "earlier a" before
    bool second_a_folder;  // b.txt is a folder with a file in it, or holds "earlier b"
    const char* error;     // the failure, "" for none
    const char* first;     // a.txt afterwards
    // The names expected in the folder right after the close, with a blank between them.
    const char* listing;
};

// The two refused rows differ in what undoing means for a.txt: its earlier bytes come back, or it
// disappears again because it was not there before.
const Pair kPairs[] = {
    {"BothReplaced", true, false, "", "new a", "a.txt b.txt"},
    {"FirstNew", false, false, "", "new a", "a.txt b.txt"},
    {"SecondRefusedFirstPutBack", true, true, "b.txt cannot be replaced: Is a directory",
     "earlier a", "a.txt b.txt"},
    {"SecondRefusedFirstTakenAway", false, true, "b.txt cannot be replaced: Is a directory",
     "<missing>", "b.txt"},
};

void PrintTo(const Pair& pair, std::ostream* os) { *os << pair.name; }

class ClosedTogether : public testing::TestWithParam<Pair> {};

TEST_P(ClosedTogether, AllOrNoneTakeTheirPlaces) {
    const Pair& pair = GetParam();
    support::ScratchFolder folder;
    if (pair.first_earlier) support::write_file("a.txt", "earlier a");
    if (pair.second_a_folder) {
        std::filesystem::create_directory("b.txt");
        // The file inside shows afterwards that the refused move left the folder's contents alone.
        support::write_file("b.txt/inside", "earlier b");
    } else {
        support::write_file("b.txt", "earlier b");
    }
    std::string message;
    {
        results::TextFile a("a.txt");
        a.text("new a");
        results::TextFile b("b.txt");
        b.text("new b");
        try {
            results::close({&a, &b});
        } catch (const model::UseError& error) {
            message = error.what();
        }
        // Looked at while both objects still exist, so the close itself must have removed the
        // temporary files, not the destructors.
        EXPECT_EQ(folder.listing(), pair.listing);
    }
    EXPECT_EQ(message, pair.error);
    EXPECT_EQ(contents("a.txt"), pair.first);
    EXPECT_EQ(contents(pair.second_a_folder ? "b.txt/inside" : "b.txt"),
              pair.second_a_folder ? "earlier b" : "new b");
}

INSTANTIATE_TEST_SUITE_P(TextFile, ClosedTogether, testing::ValuesIn(kPairs),
                         [](const auto& test) { return std::string(test.param.name); });

// A signal that ends the program while its files are open removes their temporary files first
// and then ends it as that signal would have; one ignored before the files were opened stays
// ignored. The program is a child of the test, stopped by its own signal.
struct Stop {
    const char* name;
    int signal;
    bool ignored;
};

const Stop kStops[] = {
    {"Interrupt", SIGINT, false},
    {"Termination", SIGTERM, false},
    {"IgnoredTermination", SIGTERM, true},
};

void PrintTo(const Stop& stop, std::ostream* os) { *os << stop.name; }

class Stopped : public testing::TestWithParam<Stop> {};

TEST_P(Stopped, RemovesTheTemporaryFiles) {
    const Stop& stop = GetParam();
    support::ScratchFolder folder;
    support::write_file("a.txt", "earlier a");
    support::write_file("b.txt", "earlier b");
    // The child inherits the working directory, so both processes mean the same a.txt and b.txt.
    // It leaves by _exit, which runs neither the folder's destructor nor exit handlers taken over
    // from the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child never returns into the test.
        try {
            if (stop.ignored) std::signal(stop.signal, SIG_IGN);
            results::TextFile a("a.txt");
            a.text("new a");
            results::TextFile b("b.txt");
            b.fill('b', 1000000);
            ::raise(stop.signal);
            // Reached only where the signal is ignored. Were it reached in another row, the child
            // would exit with 0 and the parent's check of the signal would fail.
            results::close({&a, &b});
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (stop.ignored) {
        // Status 2 would mean that an exception ended the child.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(contents("a.txt"), "new a");
    } else {
        // The child must die by the signal itself, not exit with a code that stands for it. No
        // destructor runs in such a death, so the temporary files have to be removed while the
        // signal is handled.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop.signal) << status;
        EXPECT_EQ(contents("a.txt"), "earlier a");
        EXPECT_EQ(contents("b.txt"), "earlier b");
    }
    // Holds in every row: a temporary file left by the child would show here under the child's
    // process number.
    EXPECT_EQ(folder.listing(), "a.txt b.txt");
}

INSTANTIATE_TEST_SUITE_P(TextFile, Stopped, testing::ValuesIn(kStops),
                         [](const auto& test) { return std::string(test.param.name); });

// The fingerprint a file takes of what it writes is that of its bytes.
TEST(TextFile, FingerprintIsOfItsBytes) {
    support::ScratchFolder folder;
    std::string bytes;
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>('a' + i % 26);
    results::TextFile file("written.txt");
    file.text(bytes);
    file.end();
    const model::Fingerprint written = file.fingerprint();
    file.close();
    EXPECT_EQ(written, model::fingerprint_of(bytes + "\r\n"));
    EXPECT_EQ(model::fingerprint_of_file("written.txt"), written);
    EXPECT_THROW(model::fingerprint_of_file("missing.txt"), model::NameError);
}

}  // namespace
