// cablenet --cases: every combination solved as an ordinary model in a folder of its own, which
// plain cablenet reproduces byte for byte, the same whether the folders are solved by the job
// or one by one by other processes and gathered; and nothing of it when the option is absent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "model/cases.hpp"
#include "model/model.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"
#include "results/report_reader.hpp"
#include "support/program.hpp"
#include "support/record.hpp"
#include "support/scratch.hpp"

namespace {

namespace fs = std::filesystem;
using support::contents;
using support::run_in;
using support::ScratchFolder;
using support::write_file;

// The build defines CABLENET_EXE. Held as a std::string so that it can be passed to run_in and
// also joined into the shell command of the GNU parallel test.
const std::string kCablenet = CABLENET_EXE;

// Two crossing cables, pretensioned far beyond the loads: a net that answers nearly linearly.
const char kCrossing[] =
    "Crossing cables, stiff and pretensioned\n"
    ":Run parameters\n"
    "0.9 20 1.0E-9 1 2000 5\n"
    ":Nodes\n"
    "5\n"
    "No.  X  Y  Z\n"
    "1  0.0  0.0  0.0\n"
    "2  -10.0  0.0  0.0\n"
    "3  10.0  0.0  0.0\n"
    "4  0.0  -10.0  0.0\n"
    "5  0.0  10.0  0.0\n"
    ":Materials\n"
    "1\n"
    "No.  Modulus  Area  Weight\n"
    "1  2.0E8  1.0E-3  0.0\n"
    ":Elements\n"
    "4\n"
    "No.  End1  End2  Material\n"
    "1  1  2  1\n"
    "2  1  3  1\n"
    "3  1  4  1\n"
    "4  1  5  1\n"
    ":States\n"
    "4\n"
    "No.  State  Cut\n"
    "1  1  0.005\n"
    "2  1  0.005\n"
    "3  1  0.005\n"
    "4  1  0.005\n"
    ":Supports\n"
    "12\n"
    "Node  Direction  Displacement\n"
    "2 1 0.0\n2 2 0.0\n2 3 0.0\n3 1 0.0\n3 2 0.0\n3 3 0.0\n"
    "4 1 0.0\n4 2 0.0\n4 3 0.0\n5 1 0.0\n5 2 0.0\n5 3 0.0\n"
    ":Loads  permanent\n"
    "1\n"
    "Node  Direction  Force\n"
    "1  3  -0.01\n";

// Case 1 pulls down, case 2 sideways; combination 3 is half the one and twice the other, and
// combination 4 has no case: the permanent loads alone.
const char kCases[] =
    "Cases of the crossing\n"
    ":Load cases\n"
    "2\n"
    "No.  Title\n"
    "1  Down\n"
    "2  Sideways\n"
    ":Case loads\n"
    "3\n"
    "Case  Node  Direction  Force\n"
    "1  1  3  -0.005\n"
    "2  1  1  0.003\n"
    "2  1  2  0.002\n"
    ":Combinations\n"
    "4\n"
    "No.  Title\n"
    "1  Down alone\n"
    "2  Sideways alone\n"
    "3  Half down, twice sideways\n"
    "4  Permanent alone\n"
    ":Combination factors\n"
    "4\n"
    "Combination  Case  Factor\n"
    "1  1  1.0\n"
    "2  2  1.0\n"
    "3  1  0.5\n"
    "3  2  2.0\n";

// The files a solve leaves in its folder that are compared byte for byte, in whichever folder and
// by whichever process it ran. console.txt is left out, as only the test's own shell redirection
// makes it.
const char* const kResults[] = {"output.txt", "autocad.scr", "status.txt"};

// Both files go into a folder that must exist already, which is why the tests that use subfolders
// create them first.
void write_job(const fs::path& folder, const std::string& cases = kCases) {
    write_file((folder / "input.txt").string(), kCrossing);
    write_file((folder / "cases.txt").string(), cases);
}

results::Report report(const fs::path& folder) {
    const std::string name = (folder / "output.txt").string();
    const reader::File file = reader::open(name.c_str());
    return results::readback(file.get(), name, 5, 4);
}

TEST(LoadCases, EachCombinationIsAModelThatPlainCablenetReproduces) {
    const ScratchFolder folder;
    write_job(folder.path());
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases"});
    ASSERT_EQ(job.status, 0) << job.err;
    EXPECT_EQ(job.err, "");
    for (int k = 1; k <= 4; ++k) {
        const fs::path there = folder.path() / "cases" / std::to_string(k);
        const fs::path again = folder.path() / ("again" + std::to_string(k));
        fs::create_directory(again);
        fs::copy_file(there / "input.txt", again / "input.txt");
        const support::Run plain = run_in(again, kCablenet);
        ASSERT_EQ(plain.status, 0) << plain.err;
        // The job's status names the job and the combination besides.
        for (const char* result : kResults)
            EXPECT_EQ(contents((again / result).string()),
                      support::without_job(contents((there / result).string())))
                << "combination " << k << ", " << result;
    }
    // A line for each combination as it ends, with its title, then the summary.
    for (const char* title :
         {"Down alone", "Sideways alone", "Half down, twice sideways", "Permanent alone"})
        EXPECT_NE(job.out.find(title), std::string::npos) << title;
    EXPECT_NE(job.out.find("envelope.txt"), std::string::npos) << job.out;
    EXPECT_TRUE(fs::exists(folder.path() / "envelope.txt"));
}

TEST(LoadCases, ACombinationIsTheFactoredSumOfItsCasesOnANearlyLinearNet) {
    const ScratchFolder folder;
    write_job(folder.path());
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases", "--newton"});
    ASSERT_EQ(job.status, 0) << job.err;
    std::vector<results::Report> reports;
    for (int k = 1; k <= 4; ++k)
        reports.push_back(report(folder.path() / "cases" / std::to_string(k)));
    const results::Report& permanent = reports[3];
    auto change = [&](std::size_t k, int node, int direction) {
        const NLP::Vector& of = direction == 1   ? reports[k].displ_x
                                : direction == 2 ? reports[k].displ_y
                                                 : reports[k].displ_z;
        const NLP::Vector& base = direction == 1   ? permanent.displ_x
                                  : direction == 2 ? permanent.displ_y
                                                   : permanent.displ_z;
        return of(node) - base(node);
    };
    for (int direction = 1; direction <= 3; ++direction) {
        const double sum = 0.5 * change(0, 1, direction) + 2.0 * change(1, 1, direction);
        const double combined = change(2, 1, direction);
        EXPECT_NEAR(combined, sum, 1e-3 * std::abs(sum) + 1e-12) << "direction " << direction;
    }
    EXPECT_LT(reports[0].displ_z(1), permanent.displ_z(1));
    EXPECT_GT(reports[1].displ_x(1), 0.0);
}

TEST(LoadCases, FoldersSolvedByOtherProcessesGatherIntoTheSameEnvelope) {
    if (std::system("command -v parallel >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "GNU parallel is not installed (scripts/deps installs it)";
    const ScratchFolder folder;
    const fs::path together = folder.path() / "together";
    const fs::path apart = folder.path() / "apart";
    fs::create_directory(together);
    fs::create_directory(apart);
    write_job(together);
    write_job(apart);
    ASSERT_EQ(run_in(together, kCablenet, {"--cases", "--tension-only"}).status, 0);

    // The results of an earlier job in the folder are no results of this one.
    write_file((apart / "envelope.txt").string(), "an earlier envelope\r\n");
    fs::create_directories(apart / "cases" / "1");
    write_file((apart / "cases" / "1" / "output.txt").string(), "an earlier report\r\n");
    const support::Run prepared = run_in(apart, kCablenet, {"--cases", "--prepare"});
    ASSERT_EQ(prepared.status, 0) << prepared.err;
    EXPECT_FALSE(fs::exists(apart / "cases" / "1" / "output.txt"));
    EXPECT_FALSE(fs::exists(apart / "envelope.txt"));
    const std::string command = "cd '" + apart.string() +
                                "' && seq 4 | parallel --will-cite 'cd cases/{} && " + kCablenet +
                                " --tension-only >console.txt'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const support::Run gathered = run_in(apart, kCablenet, {"--envelope"});
    ASSERT_EQ(gathered.status, 0) << gathered.err;

    EXPECT_EQ(contents((apart / "envelope.txt").string()),
              contents((together / "envelope.txt").string()));
    for (int k = 1; k <= 4; ++k)
        for (const char* result : kResults) {
            const fs::path name = fs::path("cases") / std::to_string(k) / result;
            EXPECT_EQ(contents((apart / name).string()),
                      support::without_job(contents((together / name).string())))
                << name;
        }
}

// A folder that no longer holds its combination, as input.txt and cases.txt stand, is refused
// at what differs: the job's cases changed after the run, or a folder's input.txt whose one
// material was made a bar, or a cable, and solved again there by plain cablenet, so that its
// results are its own.
struct Estranged {
    const char* name;
    const char* material;  // the job's material line
    const char* file;      // the file changed after the job
    const char* from;
    const char* to;
    const char* error;  // a part of standard error
};

void PrintTo(const Estranged& c, std::ostream* os) { *os << c.name; }

const char kCable[] = "1  2.0E8  1.0E-3  0.0";

const Estranged kEstranged[] = {
    {"CasesChanged", kCable, "cases.txt", "3  2  2.0", "3  2  3.0",
     "raised DATA_ERROR : cases/3/input.txt differs in the load of node 1 in direction 1: it must "
     "be combination 3 of input.txt and cases.txt"},
    {"ACableMadeABar", kCable, "cases/2/input.txt", "1  2E+08  1E-03  0E+00\r\n",
     "1  2E+08  1E-03  0E+00  bar\r\n",
     "raised DATA_ERROR : cases/2/input.txt differs in material 1: it must be combination 2"},
    {"ABarMadeACable", "1  2.0E8  1.0E-3  0.0  bar", "cases/2/input.txt",
     "1  2E+08  1E-03  0E+00  bar\r\n", "1  2E+08  1E-03  0E+00\r\n",
     "raised DATA_ERROR : cases/2/input.txt differs in material 1: it must be combination 2"},
};

class LoadCasesEstranged : public testing::TestWithParam<Estranged> {};

TEST_P(LoadCasesEstranged, AreRefusedAtWhatDiffers) {
    const Estranged& c = GetParam();
    const ScratchFolder folder;
    std::string model = kCrossing;
    model.replace(model.find(kCable), std::string(kCable).size(), c.material);
    write_file("input.txt", model);
    write_file("cases.txt", kCases);
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    std::string changed = contents(c.file);
    ASSERT_NE(changed.find(c.from), std::string::npos) << changed;
    changed.replace(changed.find(c.from), std::string(c.from).size(), c.to);
    write_file(c.file, changed);
    const fs::path changed_folder = fs::path(c.file).parent_path();
    if (!changed_folder.empty()) {
        ASSERT_EQ(run_in(folder.path() / changed_folder, kCablenet).status, 0);
    }
    const support::Run gathered = run_in(folder.path(), kCablenet, {"--envelope"});
    EXPECT_EQ(gathered.status, 1);
    EXPECT_NE(gathered.err.find(c.error), std::string::npos) << gathered.err;
}

INSTANTIATE_TEST_SUITE_P(LoadCases, LoadCasesEstranged, testing::ValuesIn(kEstranged),
                         [](const auto& test) { return std::string(test.param.name); });

// What a folder's model writes otherwise than input.txt, and the folders gather as the job wrote
// them all the same: the cut of an element in state 0 does nothing and is left out; a
// material's remark is the engineer's and is kept.
struct Written {
    const char* name;
    const char* from;  // a line of the crossing's model...
    const char* to;    // ...written so
    const char* kept;  // a line each folder's model holds, "" for none looked for
};

void PrintTo(const Written& c, std::ostream* os) { *os << c.name; }

const Written kWritten[] = {
    {"AStateZeroElementWithACut", "3  1  0.005", "3  0  0.005", ""},
    {"AMaterialsRemark", "1  2.0E8  1.0E-3  0.0", "1  2.0E8  1.0E-3  0.0  strand 2x36",
     "1  2E+08  1E-03  0E+00  strand 2x36"},
};

class LoadCasesWritten : public testing::TestWithParam<Written> {};

TEST_P(LoadCasesWritten, IsGatheredAsTheJobWroteIt) {
    const ScratchFolder folder;
    std::string model = kCrossing;
    const std::string from = GetParam().from;
    model.replace(model.find(from), from.size(), GetParam().to);
    write_file("input.txt", model);
    write_file("cases.txt", kCases);
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases"});
    ASSERT_EQ(job.status, 0) << job.err;
    if (*GetParam().kept != '\0') {
        for (int k = 1; k <= 4; ++k)
            EXPECT_NE(contents("cases/" + std::to_string(k) + "/input.txt")
                          .find("\r\n" + std::string(GetParam().kept) + "\r\n"),
                      std::string::npos)
                << "combination " << k;
    }
    const std::string envelope = contents("envelope.txt");
    const support::Run gathered = run_in(folder.path(), kCablenet, {"--envelope"});
    EXPECT_EQ(gathered.status, 0) << gathered.err;
    EXPECT_EQ(gathered.err, "");
    EXPECT_EQ(contents("envelope.txt"), envelope);
}

INSTANTIATE_TEST_SUITE_P(LoadCases, LoadCasesWritten, testing::ValuesIn(kWritten),
                         [](const auto& test) { return std::string(test.param.name); });

// A negative count reads as an empty section: the job solves the net as with a count of 0, to
// the same end.
TEST(LoadCases, ANegativeElementCountReadsAsACountOfNone) {
    const ScratchFolder folder;
    const std::string model =
        "No cables\n:Run parameters\n0.9 20 1.0E-3 0.5 50 5\n"
        ":Nodes\n2\nNo.  X  Y  Z\n1  0.0  0.0  0.0\n2  1.0  0.0  0.0\n"
        ":Materials\n0\nNo.  Modulus  Area  Weight\n"
        ":Elements\nCOUNT\nNo.  End1  End2  Material\n:States\n0\n"
        ":Supports\n5\nNode  Direction  Displacement\n1 1 0.0\n1 2 0.0\n1 3 0.0\n2 2 0.0\n"
        "2 3 0.0\n:Loads\n1\nNode  Direction  Force\n2 1 1.0\n";
    // The same job with no elements, and with a count of -2.
    for (const char* count : {"0", "-2"}) {
        const fs::path job = folder.path() / count;
        fs::create_directory(job);
        std::string text = model;
        write_file((job / "input.txt").string(), text.replace(text.find("COUNT"), 5, count));
        write_file((job / "cases.txt").string(),
                   "Nothing added\n:Load cases\n1\nNo.  Title\n1  None\n:Case loads\n0\n");
        const support::Run run = run_in(job, kCablenet, {"--cases"});
        EXPECT_EQ(run.status, 2) << count << run.err;
        EXPECT_EQ(run.err, "") << count;
        EXPECT_EQ(run_in(job, kCablenet, {"--envelope"}).status, 2) << count;
    }
    // Their status records inputs of other bytes; the results are the same.
    for (const char* result : {"output.txt", "autocad.scr"})
        EXPECT_EQ(contents((folder.path() / "-2" / "cases" / "1" / result).string()),
                  contents((folder.path() / "0" / "cases" / "1" / result).string()))
            << result;
}

const std::string kSvg = (fs::path(kCablenet).parent_path() / "cablenet-svg").string();
const std::string kExport = (fs::path(kCablenet).parent_path() / "cablenet-export").string();

// An envelope read after the job's input.txt or cases.txt changed is refused, by the drawing and
// by the export alike, and nothing is written.
struct StaleEnvelope {
    const char* name;
    const char* changed;  // the job's file changed after the job
    const std::string* program;
    std::vector<std::string> arguments;
    const char* written;  // the file the program would have written
};

void PrintTo(const StaleEnvelope& c, std::ostream* out) { *out << c.name; }

const StaleEnvelope kStaleEnvelopes[] = {
    {"DrawnAfterCasesChanged", "cases.txt", &kSvg, {"--envelope"}, "envelope.svg"},
    {"ExportedAfterCasesChanged", "cases.txt", &kExport, {}, "envelope.csv"},
    {"DrawnAfterInputChanged", "input.txt", &kSvg, {"--envelope"}, "envelope.svg"},
};

class LoadCasesStaleEnvelope : public testing::TestWithParam<StaleEnvelope> {};

TEST_P(LoadCasesStaleEnvelope, IsRefused) {
    const StaleEnvelope& c = GetParam();
    const ScratchFolder folder;
    write_job(folder.path());
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    const std::string was = contents(c.changed);
    std::string changed = was;
    if (std::string(c.changed) == "cases.txt")
        changed.replace(changed.find("3  2  2.0"), 9, "3  2  3.0");
    else
        changed.replace(changed.find("1  3  -0.01"), 11, "1  3  -0.02");
    write_file(c.changed, changed);
    const support::Run run = run_in(folder.path(), *c.program, c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(std::string("raised DATA_ERROR : envelope.txt: ") + c.changed +
                           " is not the one the envelope was gathered for"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(c.written));
    // As it was, the envelope is its own again.
    write_file(c.changed, was);
    EXPECT_EQ(run_in(folder.path(), *c.program, c.arguments).status, 0);
}

INSTANTIATE_TEST_SUITE_P(LoadCases, LoadCasesStaleEnvelope, testing::ValuesIn(kStaleEnvelopes),
                         [](const auto& test) { return std::string(test.param.name); });

// The exports of an earlier job, of its combinations and of its envelope, go with the results
// they were made of when the folders are written anew; a plain run's exports go with the results
// it replaces.
TEST(LoadCases, ExportsOfAnEarlierJobOrRunAreRemoved) {
    const ScratchFolder folder;
    write_job(folder.path());
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases"}).status, 0);
    const fs::path one = folder.path() / "cases" / "1";
    ASSERT_EQ(run_in(one, kExport).status, 0);
    ASSERT_EQ(run_in(folder.path(), kExport).status, 0);
    ASSERT_TRUE(fs::exists(one / "results.json"));
    ASSERT_TRUE(fs::exists("envelope.json"));
    ASSERT_EQ(run_in(folder.path(), kCablenet, {"--cases", "--prepare"}).status, 0);
    for (const char* name : {"nodes.csv", "elements.csv", "results.json", "cutting.csv"})
        EXPECT_FALSE(fs::exists(one / name)) << name;
    EXPECT_EQ(folder.listing(), "cases cases.txt input.txt");

    const fs::path plain = folder.path() / "plain";
    fs::create_directory(plain);
    write_file((plain / "input.txt").string(), kCrossing);
    ASSERT_EQ(run_in(plain, kCablenet).status, 0);
    ASSERT_EQ(run_in(plain, kSvg).status, 0);
    ASSERT_EQ(run_in(plain, kExport).status, 0);
    ASSERT_EQ(run_in(plain, kCablenet).status, 0);
    for (const char* name : {"net.svg", "nodes.csv", "elements.csv", "results.json", "cutting.csv"})
        EXPECT_FALSE(fs::exists(plain / name)) << name;
}

// --only names a combination the job has.
TEST(LoadCases, OnlyACombinationOfTheJob) {
    const ScratchFolder folder;
    write_job(folder.path());
    const support::Run run = run_in(folder.path(), kCablenet, {"--cases", "--only", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "\nraised USE_ERROR : --only 5: cases.txt makes 4 combinations, 1 to 4\n");
    EXPECT_FALSE(fs::exists("cases"));
}

// A job whose combinations end NOT Optimal writes every file all the same, says so at the top
// of the envelope and on the console, and exits with status 2, as a plain run that ends so.
TEST(LoadCases, CombinationsThatEndNotOptimalAreFlaggedAndTheJobEndsWithStatusTwo) {
    const ScratchFolder folder;
    std::string model = kCrossing;
    // The 22 characters are the whole parameter line; its fifth number falls from 2000 to 1, which
    // is enough to make the runs end short of an equilibrium.
    model.replace(model.find("0.9 20 1.0E-9 1 2000 5"), 22, "0.9 20 1.0E-9 1 1 5");
    write_file("input.txt", model);
    write_file("cases.txt", kCases);
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases"});
    EXPECT_EQ(job.status, 2) << job.err;
    // Ending NOT Optimal is a result and not an error, so standard error stays empty.
    EXPECT_EQ(job.err, "");
    EXPECT_NE(job.out.find("NOT Optimal"), std::string::npos) << job.out;
    const std::string envelope = contents("envelope.txt");
    // The search minds capitals: the envelope spells it "Not Optimal", the console "NOT Optimal".
    EXPECT_NE(envelope.find("Not Optimal"), std::string::npos) << envelope.substr(0, 600);
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(fs::exists(folder.path() / "cases" / std::to_string(k) / "output.txt")) << k;
    // Gathering alone solves nothing, so status 2 here must come from what the folders record of
    // their runs.
    EXPECT_EQ(run_in(folder.path(), kCablenet, {"--envelope"}).status, 2);
}

// Pressures on the panels as drawn, temperatures and settlements are ordinary model data in a
// combination's folder: the nodal loads, the cuts and the prescribed displacements a hand gives;
// the case after them has none of them.
TEST(LoadCases, PressuresTemperaturesAndSettlementsAreModelDataOfTheFolder) {
    const ScratchFolder folder;
    write_file("input.txt", kCrossing);
    write_file("cases.txt",
               "Snow on a panel, a cold day, a settled anchor\n"
               ":Panels\n1\nNo.  Nodes\n1  1  3  5  0\n"
               ":Load cases\n4\nNo.  Title\n1  Snow\n2  Cold\n3  Settled\n4  Calm\n"
               ":Case loads\n0\n"
               ":Case pressures\n1\nCase  Panel  Kind  Pressure\n1  1  2  -0.003\n"
               ":Case temperatures\n1\nCase  Material  Expansion  Change\n2  1  1.0E-5  -30\n"
               ":Case displacements\n1\nCase  Node  Direction  Displacement\n3  5  2  -0.002\n"
               ":Combinations\n0\n:Combination factors\n0\n");
    const support::Run job = run_in(folder.path(), kCablenet, {"--cases"});
    ASSERT_EQ(job.status, 0) << job.out << job.err;
    auto read = [](int k) {
        model::Model net;
        const std::string name = "cases/" + std::to_string(k) + "/input.txt";
        const reader::File file = reader::open(name.c_str());
        reader::input(net, file.get(), name);
        return net;
    };
    // The triangle (0, 0), (10, 0), (0, 10) of plan area 50: a third of it on each corner.
    const model::Model snow = read(1);
    EXPECT_DOUBLE_EQ(snow.load(1, 3), -0.01 + -0.003 * (50.0 / 3.0));
    EXPECT_DOUBLE_EQ(snow.load(3, 3), -0.003 * (50.0 / 3.0));
    EXPECT_EQ(snow.elements(1).cut, 0.005);
    // Cooled by 30 K, every rest length 10 - 0.005 shrinks by 3E-4 of itself.
    const model::Model cold = read(2);
    for (int e = 1; e <= 4; ++e)
        EXPECT_DOUBLE_EQ(cold.elements(e).cut, 0.005 + 3.0e-4 * (10.0 - 0.005)) << e;
    EXPECT_EQ(cold.load(3, 3), 0.0);
    const model::Model settled = read(3);
    EXPECT_EQ(settled.prescribed(5, 2), -0.002);
    EXPECT_EQ(settled.prescribed(4, 2), 0.0);
    const model::Model calm = read(4);
    EXPECT_EQ(calm.prescribed(5, 2), 0.0);
    EXPECT_EQ(calm.elements(1).cut, 0.005);
    EXPECT_EQ(calm.load(1, 3), -0.01);
    EXPECT_EQ(calm.load(3, 3), 0.0);
    // Colder cables pull harder; the cable whose anchor moved towards the middle, less.
    const results::Report base = report(folder.path() / "cases" / "1");
    EXPECT_GT(report(folder.path() / "cases" / "2").axial_load(1), base.axial_load(1));
    EXPECT_LT(report(folder.path() / "cases" / "3").axial_load(4), base.axial_load(4));
}

struct ExitStatus {
    const char* name;
    const char* model;  // input.txt's text
    int status;
    std::vector<std::string> arguments = {};
    const char* cases = nullptr;  // cases.txt's text; none when null
};

// GoogleTest finds this by the argument's type and prints the name in its messages in place of the
// struct's raw bytes.
void PrintTo(const ExitStatus& exit, std::ostream* out) { *out << exit.name; }

class PlainRun : public testing::TestWithParam<ExitStatus> {};

// 0 only at an equilibrium, 2 where the run ended NOT Optimal (its files written), 1 on an error;
// so too for the folder of one combination solved on its own.
TEST_P(PlainRun, ExitStatusTellsHowItEnded) {
    const ScratchFolder folder;
    write_file("input.txt", GetParam().model);
    if (GetParam().cases != nullptr) write_file("cases.txt", GetParam().cases);
    const support::Run run = run_in(folder.path(), kCablenet, GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
}

// The cases file of a folder that keeps one load case.
const char kOneCase[] =
    "A folder's one case\n:Load cases\n1\nNo.  Title\n1  Down\n:Case loads\n1\n"
    "Case  Node  Direction  Force\n1  1  3  -0.005\n";

// Must stay above kExitStatuses, which takes its c_str() during initialisation: within a file,
// such objects are initialised in the order they are defined. The lambda returns a copy of the
// string, not a reference to its local.
const std::string kOneIteration = [] {
    std::string model = kCrossing;
    return model.replace(model.find("0.9 20 1.0E-9 1 2000 5"), 22, "0.9 20 1.0E-9 1 1 5");
}();

const ExitStatus kExitStatuses[] = {
    {"Optimal", kCrossing, 0},
    {"NotOptimal", kOneIteration.c_str(), 2},
    {"Error", "A model cut short\n:Run parameters\n0.9 20\n", 1},
    {"PressuresOptimal", kCrossing, 0, {"--pressures"}, kOneCase},
    {"PressuresNotOptimal", kOneIteration.c_str(), 2, {"--pressures"}, kOneCase},
    {"PressuresWithoutCasesNotOptimal", kOneIteration.c_str(), 2, {"--pressures"}},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Endings, PlainRun, testing::ValuesIn(kExitStatuses),
                         [](const auto& test) { return std::string(test.param.name); });

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    const char* cases;  // cases.txt's text; none when null
    const char* error;  // a part of standard error
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// A title longer than a line of the envelope holds.
const std::string kLongTitle = "Cases\n:Load cases\n1\nNo.  Title\n1  " +
                               std::string(model::longest_title + 1, 'x') +
                               "\n:Case loads\n0\n:Combinations\n0\n:Combination factors\n0\n";

const Refusal kRefusals[] = {
    {"PrepareWithoutCases", {"--prepare"}, kCases, "raised USE_ERROR"},
    {"EnvelopeWithAMethod", {"--envelope", "--newton"}, kCases, "raised USE_ERROR"},
    {"NoCasesFile", {"--cases"}, nullptr, "raised NAME_ERROR : cases.txt"},
    {"ACaseLoadOnANodeOfNoNet",
     {"--cases"},
     "Cases\n:Load cases\n1\nNo.  Title\n1  Down\n:Case loads\n1\nCase  Node  Direction  "
     "Force\n1  9  3  -1.0\n:Combinations\n0\n:Combination factors\n0\n",
     "raised CONSTRAINT_ERROR : cases.txt:9:4: node 9 outside 1..5"},
    {"NoLoadCase",
     {"--cases"},
     "Cases\n:Load cases\n0\n:Case loads\n0\n:Combinations\n0\n:Combination factors\n0\n",
     "raised DATA_ERROR : cases.txt holds no load case"},
    {"ATitleTooLongForTheEnvelope",
     {"--cases"},
     kLongTitle.c_str(),
     "raised DATA_ERROR : cases.txt:5:1: the title of load case 1 is 60001 characters long"},
};

class LoadCasesRefused : public testing::TestWithParam<Refusal> {};

TEST_P(LoadCasesRefused, EndsInTheFailurePathWritingNoFolder) {
    const ScratchFolder folder;
    write_file("input.txt", kCrossing);
    if (GetParam().cases != nullptr) write_file("cases.txt", GetParam().cases);
    const support::Run run = run_in(folder.path(), kCablenet, GetParam().arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(GetParam().error), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder.path() / "cases"));
    EXPECT_FALSE(fs::exists(folder.path() / "envelope.txt"));
}

INSTANTIATE_TEST_SUITE_P(Options, LoadCasesRefused, testing::ValuesIn(kRefusals),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
