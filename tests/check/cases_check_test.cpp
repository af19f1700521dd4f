// The checker of cases.txt, finding by finding: each small file has one fault, and the line the
// finding must point at is marked "<--" (text after a line's values, or in a title, which no
// finding quotes).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "check/cases.hpp"
#include "model/cases.hpp"
#include "model/model.hpp"
#include "reader/cases.hpp"
#include "support/cable_example.hpp"
#include "support/model_text.hpp"

namespace {

// The sections after their markers, on the cable example's three nodes; by default clean: snow
// and wind on node 3, each alone and together.
struct Sections {
    const char* load_cases = "2\nNo. Title\n1 Snow\n2 Wind\n";
    const char* loads = "2\nCase Node Direction Force\n1 3 3 -0.5\n2 3 1 0.8\n";
    // A null pointer here also drops the prestress and the factors, whatever those two members
    // hold.
    const char* combinations = "3\nNo. Title\n1 Snow\n2 Wind\n3 Snow and wind\n";  // or none
    // The combination comes first and the load case second: "3 2 1.0" puts case 2 into combination
    // 3 with a factor of 1.0.
    const char* factors = "4\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n3 2 1.0\n";
    const char* prestress = nullptr;  // or the section before the factors
};

// Joins the sections in a fixed order and adds only the marker lines, so a line's number in the
// file follows from the line breaks in the strings before it.
std::string text(const Sections& s) {
    std::string file = std::string(":Load cases\n") + s.load_cases + ":Case loads\n" + s.loads;
    // With no combinations the file ends after the case loads. This is the form in which each case
    // is solved alone.
    if (s.combinations == nullptr) return file;
    file += ":Combinations\n" + std::string(s.combinations);
    if (s.prestress != nullptr) file += ":Combination prestress\n" + std::string(s.prestress);
    return file + ":Combination factors\n" + s.factors;
}

// The line of the text marked "<--"; 0 when none is.
long long marked(const std::string& text) {
    const auto at = text.find("<--");
    if (at == std::string::npos) return 0;
    // Lines are counted from 1, as the findings count them, which leaves 0 free to mean that no
    // mark was found.
    long long line = 1;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Takes the same two steps for each text: the reader fills the cases and the lines they came from,
// then the checker works on both. A text must therefore get through the reader before any finding
// can be made; a fault that stops the reader cannot be tested here.
check::CasesCheck check(const std::string& text) {
    model::Model net;
    // The reader of the cases takes the net as well, so the cable example has to be read first.
    // The nodes, materials and panels named in a test's text refer to this net.
    support::read_model(net, support::kCableExample);
    model::Cases cases;
    reader::CasesLines lines;
    const support::MemoryFile file(text);
    reader::cases(cases, net, file.get(), "cases.txt", lines);
    return check::cases(cases, lines);
}

// The findings without the closing summary line of check::report, so a file with nothing to tell
// gives an empty string.
std::string findings(const check::CasesCheck& result) {
    return check::listing(result.findings, "cases.txt");
}

TEST(CasesCheck, TheExampleHasNoFinding) {
    const check::CasesCheck result = check(text(Sections{}));
    // A clean file gives the summary line alone. Comparing the whole report therefore also shows
    // that no finding was listed before it.
    EXPECT_EQ(check::report(result, "cases.txt"),
              "cases.txt: 2 load cases, 3 combinations; 0 warnings, 0 notes\n");
}

TEST(CasesCheck, CasesAloneHaveNoCombinationToBeUsedBy) {
    // Neither case is named by a combination here, yet nothing is told: the warning about an
    // unused case belongs to files that have combinations.
    const check::CasesCheck result = check(text({.combinations = nullptr}));
    EXPECT_EQ(check::report(result, "cases.txt"),
              "cases.txt: 2 load cases, 0 combinations; 0 warnings, 0 notes\n");
}

// A case that only cools the cables, or only moves a support, loads the net all the same.
TEST(CasesCheck, TemperaturesAndSettlementsLoadACase) {
    // Written out in full because Sections has no member for temperatures. Case 2 has no line
    // among the case loads, only a change of -30 on material 1, and that must be enough to keep it
    // from being told as a case without loads. The combination count of 0 must not make either
    // case count as unused.
    const check::CasesCheck result = check(
        ":Load cases\n2\nNo. Title\n1 Snow\n2 Cold\n:Case loads\n1\n"
        "Case Node Direction Force\n1 3 3 -0.5\n:Case temperatures\n1\n"
        "Case Material Expansion Change\n2 1 1.2E-5 -30\n:Combinations\n0\n"
        ":Combination factors\n0\n");
    EXPECT_EQ(findings(result), "") << check::report(result, "cases.txt");
}

struct Case {
    const char* name;
    // An entry names only the sections it changes; the other members keep their clean defaults.
    Sections file;
    // Compared for equality, so a changed word or line number in the checker's message has to be
    // changed here too.
    const char* text;  // the warning at the marked line, whole
};

// GoogleTest finds this function through the namespace of Case and prints the name in its
// messages; without it the parameter would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"CaseUsedByNoCombination",
     {.load_cases = "2\nNo. Title\n1 Snow\n2 Wind <--\n",
      .factors = "3\nCombination Case Factor\n1 1 1.0\n2 1 0.5\n3 1 1.5\n"},
     "load case 2 is used by no combination: its loads act in no run"},
    {"FactorOfZero",
     {.factors = "4\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n3 2 0.0 <--\n"},
     "the factor of load case 2 in combination 3 is 0: the case adds nothing to the combination"},
    {"SameFactors",
     {.combinations = "3\nNo. Title\n1 Snow\n2 Wind\n3 Snow again <--\n",
      .factors = "3\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n"},
     "combination 3 has the same factors as combination 1 (line 14): the two give the same "
     "loads"},
    {"SameFactorsInAnotherOrder",
     {.combinations = "3\nNo. Title\n1 Snow and wind\n2 Wind and snow <--\n3 Wind\n",
      .factors = "5\nCombination Case Factor\n1 1 1.5\n1 2 0.5\n2 2 0.5\n2 1 1.5\n3 2 1.0\n"},
     "combination 2 has the same factors as combination 1 (line 14): the two give the same "
     "loads"},
    // Combination 3's second line for case 2 replaces its first: then it is combination 2.
    {"SameFactorsAfterAReplacement",
     {.combinations = "3\nNo. Title\n1 Snow\n2 Snow and wind\n3 Snow and wind <--\n",
      .factors = "6\nCombination Case Factor\n1 1 1.0\n2 1 1.0\n2 2 1.0\n3 2 0.5\n3 1 1.0\n"
                 "3 2 1.0\n"},
     "combination 3 has the same factors as combination 2 (line 15): the two give the same "
     "loads"},
    // A factor of 0 adds nothing: the two combinations give the same loads.
    {"SameFactorsBesidesAZero",
     {.combinations = "3\nNo. Title\n1 Snow\n2 Wind\n3 Snow <--\n",
      .factors = "4\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n3 2 0\n"},
     "combination 3 has the same factors as combination 1 (line 14): the two give the same "
     "loads"},
    {"PermanentFactorOfZero",
     {.factors = "5\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n3 2 1.0\n3 0 0.0 <--\n"},
     "the factor of load case 0 (the loads of input.txt and the self-weight) in combination 3 is "
     "0: the combination leaves them out"},
    {"PrestressOfZero",
     {.prestress = "1\nCombination Material Factor\n2 1 0 <--\n"},
     "the prestress factor of material 1 in combination 2 is 0: its elements lose their "
     "pretension, and a net without it may hang as a mechanism"},
    {"PrestressTwice",
     {.prestress = "2\nCombination Material Factor\n2 0 1.1\n2 0 0.9 <--\n"},
     "the prestress of every material again in combination 2: this line replaces line 20 "
     "(factors are not multiplied)"},
    {"PrestressAfterItsCount",
     {.prestress = "1\nCombination Material Factor\n2 0 1.1\n3 0 0.9 <--\n"},
     "this line looks like a combination prestress line (combination, material, factor), but the "
     "combination prestress count 1 on line 18 ends the section before it: the line is not read"},
    {"CaseWithoutLoads",
     {.load_cases = "2\nNo. Title\n1 Snow\n2 Wind <--\n",
      .loads = "1\nCase Node Direction Force\n1 3 3 -0.5\n"},
     "load case 2 has no loads: it adds nothing to the combinations that name it"},
    {"CaseWithoutLoadsSolvedAlone",
     {.load_cases = "2\nNo. Title\n1 Snow\n2 Wind <--\n",
      .loads = "1\nCase Node Direction Force\n1 3 3 -0.5\n",
      .combinations = nullptr},
     "load case 2 has no loads: solved alone, it is the permanent loads (those of input.txt) "
     "alone"},
    {"CombinationWithoutFactors",
     {.combinations = "3\nNo. Title\n1 Snow\n2 Wind\n3 Prestress alone <--\n",
      .factors = "2\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n"},
     "combination 3 has no factors: it is the permanent loads (those of input.txt) alone"},
    {"SameNodeAndDirectionTwice",
     {.loads = "3\nCase Node Direction Force\n1 3 3 -0.5\n2 3 1 0.8\n1 3 3 -0.7 <--\n"},
     "the load of case 1 on node 3 along Z again: this line replaces line 9 (forces are not "
     "added)"},
    {"SameCaseTwiceInACombination",
     {.factors = "5\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n3 2 1.0\n3 1 1.2 <--\n"},
     "load case 1 again in combination 3: this line replaces line 22 (factors are not added)"},
    {"RepeatedLoadCase",
     {.load_cases = "2\nNo. Title\n1 Snow\n1 Snow, drifted <--\n"},
     "load case 1 again: this line replaces line 4"},
    // The combination no line names is told at the count of its section.
    {"CombinationNoLineNames",
     {.combinations = "3 <--\nNo. Title\n1 Snow\n2 Wind\n2 Wind again\n",
      .factors = "3\nCombination Case Factor\n1 1 1.0\n2 1 1.0\n2 2 1.0\n"},
     "combination 3 has no factors: it is the permanent loads (those of input.txt) alone"},
    // Lines after a section's data that look like its data: the reader passes over them.
    {"LoadCaseAfterItsCount",
     {.load_cases = "2\nNo. Title\n1 Snow\n2 Wind\n3 Drifted snow <--\n"},
     "this line looks like a load case line (number, title), but the load case count 2 on line 2 "
     "ends the section before it: the line is not read"},
    {"CaseLoadAfterItsCount",
     {.loads = "2\nCase Node Direction Force\n1 3 3 -0.5\n2 3 1 0.8\n1 3 2 0.1 <--\n"},
     "this line looks like a case load line (load case, node, direction, force), but the case "
     "load count 2 on line 7 ends the section before it: the line is not read"},
    {"CaseLoadAfterACountOfZero",
     {.loads = "0\n1 3 3 -0.5 <--\n"},
     "this line looks like a case load line (load case, node, direction, force), but the case "
     "load count 0 on line 7 ends the section before it: the line is not read"},
    {"NegativeCount",
     {.loads = "-1 <--\n"},
     "the case load count -1 is negative, which the reader takes as 0: it reads no case load "
     "line"},
    // A title may hold numbers.
    {"CombinationAfterItsCount",
     {.combinations = "3\nNo. Title\n1 Snow\n2 Wind\n3 Snow and wind\n4 1.35 G + 1.5 S <--\n"},
     "this line looks like a combination line (number, title), but the combination count 3 on "
     "line 12 ends the section before it: the line is not read"},
    {"FactorAfterItsCount",
     {.factors = "4\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n3 2 1.0\n1 2 0.5 <--\n"},
     "this line looks like a combination factor line (combination, load case, factor), but the "
     "combination factor count 4 on line 18 ends the section before it: the line is not read"},
};

// Combinations of the same loads under different prestress, or the permanent loads given their
// factor of 1, are no repetition.
TEST(CasesCheck, OtherPrestressOrAPermanentFactorOfOneIsNoRepetition) {
    Sections file;
    // Combinations 1 and 2 both hold case 1 at 1.0 and differ only in the prestress line, which
    // gives combination 2 a factor of 1.1 on every material (material 0). That difference alone
    // must keep them apart.
    file.combinations = "3\nNo. Title\n1 Snow\n2 Snow, prestress high\n3 Snow and the rest\n";
    file.factors = "4\nCombination Case Factor\n1 1 1.0\n2 1 1.0\n3 1 1.0\n3 2 1.0\n";
    file.prestress = "1\nCombination Material Factor\n2 0 1.1\n";
    const check::CasesCheck result = check(text(file));
    EXPECT_EQ(findings(result), "");
    // The second half expects the opposite. Combination 3 adds only the permanent loads (case 0)
    // at 1.0, which a combination carries without being told, so it equals combination 1 and the
    // finding must appear.
    file.combinations = "3\nNo. Title\n1 Snow\n2 Wind\n3 Snow again\n";
    file.factors = "4\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n3 0 1.0\n";
    // The same object is used again, so the prestress of the first half has to be taken out.
    file.prestress = nullptr;
    // Looks only for the opening words, which leaves the quoted line number and any other finding
    // out of the comparison.
    EXPECT_NE(
        findings(check(text(file))).find("combination 3 has the same factors as combination 1"),
        std::string::npos);
}

// A combination of prestress alone is meant: it is no combination without factors.
TEST(CasesCheck, PrestressAloneIsNoCombinationWithoutFactors) {
    Sections file;
    // Combination 3 has the factors of combination 1 but its own prestress of 0.9, so it is not a
    // repetition either.
    file.factors = "3\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n3 1 1.0\n";
    file.prestress = "1\nCombination Material Factor\n3 0 0.9\n";
    file.combinations = "3\nNo. Title\n1 Snow\n2 Wind\n3 Snow, prestress low\n";
    EXPECT_EQ(findings(check(text(file))), "");
    // Now no factor line names combination 3 and only its prestress line is left. Without that
    // line the checker would warn, as the entry CombinationWithoutFactors shows.
    file.factors = "2\nCombination Case Factor\n1 1 1.0\n2 2 1.0\n";
    EXPECT_EQ(findings(check(text(file))), "");
}

// A prestress factor on elements none of which is pretensioned changes nothing.
TEST(CasesCheck, PrestressOfNoPretensionedElementIsTold) {
    // This check needs the net, since only the elements tell whether anything is pretensioned. It
    // is called directly, because check() above runs check::cases, which is not given the net.
    model::Model net;
    support::read_model(net, support::kCableExample);
    model::Cases cases;
    cases.combinations = {{"High", 5}};
    // The values are combination, material, factor and line. The second entry covers every
    // material at a factor of 1.0 and is expected to bring no finding, even once nothing is
    // pretensioned.
    cases.prestress = {{1, 1, 1.1, 9}, {1, 0, 1.0, 10}};
    EXPECT_TRUE(check::prestress(net, cases).empty());
    net.elements(2).state = 0;  // element 2 was shortened: now no element is
    const std::vector<check::Finding> found = check::prestress(net, cases);
    // Stops the test here on any other count, because the lines below read found[0].
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 9);
    EXPECT_EQ(found[0].text,
              "the prestress factor of combination 1 changes nothing: no element of material 1 is "
              "pretensioned (a cut in state 1 or a stress in state 2 of input.txt)");
}

class CasesFinds : public testing::TestWithParam<Case> {};

TEST_P(CasesFinds, TheFaultAtItsLine) {
    const std::string file = text(GetParam().file);
    const long long line = marked(file);
    ASSERT_NE(line, 0) << "no line marked";
    const check::CasesCheck result = check(file);
    bool found = false;
    // Line, severity and text must all match in one finding. Others may stand beside it, since one
    // fault can bring more than one warning.
    for (const check::Finding& finding : result.findings)
        if (finding.line == line && finding.severity == check::Severity::warning &&
            finding.text == GetParam().text)
            found = true;
    EXPECT_TRUE(found) << "line " << line << ", findings:\n" << findings(result);
    // Holds only when every finding is a warning, so a note beside the expected finding fails the
    // test as well.
    EXPECT_EQ(result.warnings, static_cast<int>(result.findings.size()));
}

// The name becomes part of the test's name, so the names in kCases must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CasesCheck, CasesFinds, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The optional sections too; a line that is no data line (a remark, a header written again)
// is passed over in silence.
TEST(CasesCheck, DataLinesAfterTheCountsOfTheOptionalSections) {
    const check::CasesCheck result = check(
        ":Panels\n1\nNo. Nodes\n1 1 2 3 0\n2 3 2 1 0\n"
        ":Load cases\n1\nNo. Title\n1 Wind\n"
        ":Case loads\n0\n"
        ":Case pressures\n1\nCase Panel Kind Pressure\n1 1 1 0.5\n1 1 2 -0.2\n"
        ":Case temperatures\n1\nCase Material Expansion Change\n1 1 1.2E-5 -30\n"
        "1 1 1.2E-5 -20\nthe remark of an engineer\n"
        ":Case displacements\n0\nCase Node Direction Displacement\n1 2 3 -0.01\n");
    // The whole listing is compared, which is what shows that the remark and the header are passed
    // over.
    EXPECT_EQ(findings(result),
              "cases.txt:5: warning: this line looks like a panel line (number, four nodes), but "
              "the panel count 1 on line 2 ends the section before it: the line is not read\n"
              "cases.txt:16: warning: this line looks like a case pressure line (load case, "
              "panel, kind, pressure), but the case pressure count 1 on line 13 ends the section "
              "before it: the line is not read\n"
              "cases.txt:21: warning: this line looks like a case temperature line (load case, "
              "material, expansion, change), but the case temperature count 1 on line 18 ends "
              "the section before it: the line is not read\n"
              "cases.txt:26: warning: this line looks like a case displacement line (load case, "
              "node, direction, displacement), but the case displacement count 0 on line 24 "
              "ends the section before it: the line is not read\n");
}

// Every finding of a file with several faults, in the order of their lines, and the summary.
TEST(CasesCheck, ReportListsTheFindingsInTheOrderOfTheirLines) {
    const check::CasesCheck result =
        check(text({.loads = "2\nCase Node Direction Force\n1 3 3 -0.5\n1 3 3 -0.6\n",
                    .factors = "3\nCombination Case Factor\n3 2 0\n1 1 1.0\n2 2 1.0\n"}));
    EXPECT_EQ(check::report(result, "cases.txt"),
              "cases.txt:5: warning: load case 2 has no loads: it adds nothing to the "
              "combinations that name it\n"
              "cases.txt:10: warning: the load of case 1 on node 3 along Z again: this line "
              "replaces line 9 (forces are not added)\n"
              "cases.txt:20: warning: the factor of load case 2 in combination 3 is 0: the case "
              "adds nothing to the combination\n"
              "cases.txt: 2 load cases, 3 combinations; 3 warnings, 0 notes\n");
}

}  // namespace
