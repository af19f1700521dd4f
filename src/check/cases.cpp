/*
 * Warns of what is legal in a cases file but probably not meant: lines that replace others, cases
 * that carry or do nothing, combinations that come to the same loads. The checks share one list of
 * findings, to which each appends, and tally runs after the last of them to fill in the counts.
 * Cases, panels and combinations are numbered from 1 and stored from index 0, while case 0 stands
 * for the permanent loads and material 0 for every material. Findings made elsewhere, such as
 * those of the check that also needs the model, are merged in afterwards, with the counts kept in
 * step, before the report is made.
 */
#include "check/cases.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <utility>

#include "check/file_shape.hpp"
#include "check/wording.hpp"

namespace check {

using model::Cases;
using reader::CasesLines;
using reader::SectionLines;

namespace {

// Where an entry is defined, else (a number no line names) the count line of its section.
long long at(long long line, const SectionLines& section) {
    return line != 0 ? line : section.count;
}

// A later line for the same case, node and direction replaces the force of the earlier one
// (loading::walk).
void replaced_loads(std::vector<Finding>& out, const Cases& cases) {
    std::map<std::tuple<int, int, int>, long long> last;
    for (const model::CaseLoad& load : cases.loads) {
        // try_emplace leaves an entry that is already there as it was, so place->second still
        // holds the earlier line when the message is made.
        const auto [place, fresh] =
            last.try_emplace({load.load_case, load.node, load.direction}, load.line);
        if (fresh) continue;
        // kAxes is indexed from 0 and directions count from 1, so a direction of 0 must not get
        // this far.
        warn(out, load.line,
             "the load of case " + std::to_string(load.load_case) + " on node " +
                 std::to_string(load.node) + " along " + kAxes[load.direction - 1] +
                 " again: this line replaces line " + number(place->second) +
                 " (forces are not added)");
        // Only after the message, which needs the old line; without this step a third line would
        // be told to replace the first.
        place->second = load.line;
    }
}

// A later line for the same case in a combination replaces its factor (model::runs).
void replaced_factors(std::vector<Finding>& out, const Cases& cases) {
    // Filled from the factors as written, not from model::runs, where a replaced line could no
    // longer be told.
    std::map<std::pair<int, int>, long long> last;
    for (const model::CombinationFactor& factor : cases.factors) {
        const auto [place, fresh] =
            last.try_emplace({factor.combination, factor.load_case}, factor.line);
        if (fresh) continue;
        warn(out, factor.line,
             "load case " + std::to_string(factor.load_case) + " again in combination " +
                 std::to_string(factor.combination) + ": this line replaces line " +
                 number(place->second) + " (factors are not added)");
        place->second = factor.line;
    }
}

// A later line for the same combination and material replaces its prestress factor
// (loading::prestress_factors).
void replaced_prestress(std::vector<Finding>& out, const Cases& cases) {
    // Material 0, every material, is a key of its own: a line for it and one for material 3 in the
    // same combination are not taken for a repeat.
    std::map<std::pair<int, int>, long long> last;
    for (const model::CombinationPrestress& line : cases.prestress) {
        const auto [place, fresh] = last.try_emplace({line.combination, line.material}, line.line);
        if (fresh) continue;
        warn(out, line.line,
             "the prestress of " +
                 (line.material == 0 ? std::string("every material")
                                     : "material " + std::to_string(line.material)) +
                 " again in combination " + std::to_string(line.combination) +
                 ": this line replaces line " + number(place->second) +
                 " (factors are not multiplied)");
        place->second = line.line;
    }
}

// Marks each case that some line loads, then warns of the others. What an empty case means depends
// on the file: without combinations it is a run of its own, with them it is only a term of other
// runs.
void unloaded(std::vector<Finding>& out, const Cases& cases, const CasesLines& lines) {
    // One more than the cases, so that a case's number is its index; mark does not check the
    // range, so the numbers must already lie within it.
    std::vector<bool> loaded(cases.load_cases.size() + 1);
    // Pressures, temperatures and settlements load a case as much as nodal forces do.
    auto mark = [&loaded](int load_case) { loaded[static_cast<std::size_t>(load_case)] = true; };
    for (const model::CaseLoad& load : cases.loads) mark(load.load_case);
    for (const model::CasePressure& pressure : cases.pressures) mark(pressure.load_case);
    for (const model::CaseTemperature& temperature : cases.temperatures)
        mark(temperature.load_case);
    for (const model::CaseDisplacement& displacement : cases.displacements)
        mark(displacement.load_case);
    for (std::size_t k = 1; k <= cases.load_cases.size(); ++k) {
        if (loaded[k]) continue;
        // A count of 3 with lines for cases 1 and 3 alone leaves case 2 without a line of its own,
        // so its warning goes to the section's count line.
        warn(out, at(cases.load_cases[k - 1].line, lines.load_cases),
             "load case " + std::to_string(k) + " has no loads: " +
                 (cases.combinations.empty()
                      ? "solved alone, it is the permanent loads (those of input.txt) alone"
                      : "it adds nothing to the combinations that name it"));
    }
}

// What a combination adds to the permanent loads, in an order of its own: its cases and
// factors, sorted, those of a factor of 0 left out (the permanent loads, case 0, where their
// factor is 1), then its prestress lines as written (material, factor), each with a number
// below every case's.
std::vector<std::pair<int, double>> added(const model::Run& run, const Cases& cases) {
    // Factors of 1.5 on case 2, 1.35 on case 1 and 1 on case 0 give (1, 1.35), (2, 1.5): the same
    // terms as a combination that lists case 1 first and does not name case 0.
    std::vector<std::pair<int, double>> terms;
    for (const model::CombinationFactor& factor : run.factors)
        if (factor.load_case == 0 ? factor.factor != 1.0 : factor.factor != 0.0)
            terms.emplace_back(factor.load_case, factor.factor);
    // Sorted before the prestress lines are added, so that those keep their written order, which
    // therefore counts when two combinations are compared.
    std::sort(terms.begin(), terms.end());
    // Material 0 becomes -1 and material 3 becomes -4, so no prestress term can be equal to that
    // of a case, whose number is 0 or more.
    for (const model::CombinationPrestress& line : cases.prestress)
        if (line.combination == run.number) terms.emplace_back(-1 - line.material, line.factor);
    return terms;
}

// A prestress factor of 0 leaves the elements it names without their pretension.
void unstressed(std::vector<Finding>& out, const Cases& cases) {
    for (const model::CombinationPrestress& line : cases.prestress)
        if (line.factor == 0.0)
            warn(out, line.line,
                 "the prestress factor of " +
                     (line.material == 0 ? std::string("every material")
                                         : "material " + std::to_string(line.material)) +
                     " in combination " + std::to_string(line.combination) +
                     " is 0: its elements lose their pretension, and a net without it may hang "
                     "as a mechanism");
}

// The combinations as model::runs takes them, a later line for a case in force.
void combinations(std::vector<Finding>& out, const Cases& cases, const CasesLines& lines) {
    const std::vector<model::Run> runs = model::runs(cases);
    // Index 0 takes the marks of case 0, the permanent loads; the loop over unused cases starts at
    // 1 and so never reports it.
    std::vector<bool> used(cases.load_cases.size() + 1);
    // Goes by the same index as runs, and the message below also reads cases.combinations by it:
    // this relies on the runs coming in the order of the combinations' numbers.
    std::vector<std::vector<std::pair<int, double>>> terms;
    for (const model::Run& run : runs) {
        const std::string name = "combination " + std::to_string(run.number);
        const long long line = at(cases.combinations[static_cast<std::size_t>(run.number - 1)].line,
                                  lines.combinations);
        for (const model::CombinationFactor& factor : run.factors) {
            // Marked before the factor is looked at: a case named only with a factor of 0 is told
            // once for that factor, and not again as used by no combination.
            used[static_cast<std::size_t>(factor.load_case)] = true;
            if (factor.factor == 0.0)
                warn(out, factor.line,
                     factor.load_case == 0
                         ? "the factor of load case 0 (the loads of input.txt and the self-weight) "
                           "in " +
                               name + " is 0: the combination leaves them out"
                         : "the factor of load case " + std::to_string(factor.load_case) + " in " +
                               name + " is 0: the case adds nothing to the combination");
        }
        // A combination of prestress alone is the permanent loads under another pretension.
        const bool prestressed = std::any_of(
            cases.prestress.begin(), cases.prestress.end(),
            [&run](const model::CombinationPrestress& p) { return p.combination == run.number; });
        if (run.factors.empty() && !prestressed)
            warn(out, line,
                 name + " has no factors: it is the permanent loads (those of input.txt) alone");
        // The newest terms are the last entry, and the loop stops short of it, so a combination is
        // never compared with itself and the first is compared with none.
        terms.push_back(added(run, cases));
        for (std::size_t earlier = 0; earlier + 1 < terms.size(); ++earlier) {
            // An exact comparison of the factors, with no tolerance. Two combinations without any
            // terms are equal too, so the later one gets this warning besides that of having no
            // factors.
            if (terms[earlier] != terms.back()) continue;
            const model::Run& first = runs[earlier];
            warn(out, line,
                 name + " has the same factors as combination " + std::to_string(first.number) +
                     " (line " + number(at(cases.combinations[earlier].line, lines.combinations)) +
                     "): the two give the same loads");
            // One warning is enough: where combinations 1, 2 and 3 are alike, 2 and 3 each name
            // combination 1.
            break;
        }
    }
    for (std::size_t k = 1; k <= cases.load_cases.size(); ++k) {
        if (used[k]) continue;
        warn(out, at(cases.load_cases[k - 1].line, lines.load_cases),
             "load case " + std::to_string(k) +
                 " is used by no combination: its loads act in no run");
    }
}

// A panel number no line names is no panel: the reader leaves it without corners.
void unnamed_panels(std::vector<Finding>& out, const Cases& cases, const CasesLines& lines) {
    std::vector<int> missing;
    for (std::size_t k = 1; k <= cases.panels.size(); ++k)
        if (cases.panels[k - 1].line == 0) missing.push_back(static_cast<int>(k));
    if (missing.empty()) return;
    // These panels have no line to point at, so a single warning at the count line names them all.
    warn(out, lines.panels.count,
         "no line of the panels section names " + named("panel", missing) +
             (missing.size() == 1 ? ": it is no panel and carries"
                                  : ": they are no panels and carry") +
             " no pressure (the count is too large, or a number was given twice)");
}

// The data lines of the sections, for the lines after their data.
const Shape kPanelLine{"a", "panel", "number, four nodes", "iiiii"};
// One letter for each number on the line, i for a whole one and r for a real one: "iiir" is load
// case, node, direction, then force. A title has no letter; the last flag is set for the two kinds
// of line that end in one.
const Shape kLoadCaseLine{"a", "load case", "number, title", "i", true};
const Shape kCaseLoadLine{"a", "case load", "load case, node, direction, force", "iiir"};
const Shape kPressureLine{"a", "case pressure", "load case, panel, kind, pressure", "iiir"};
const Shape kTemperatureLine{"a", "case temperature", "load case, material, expansion, change",
                             "iirr"};
const Shape kDisplacementLine{"a", "case displacement", "load case, node, direction, displacement",
                              "iiir"};
const Shape kCombinationLine{"a", "combination", "number, title", "i", true};
const Shape kFactorLine{"a", "combination factor", "combination, load case, factor", "iir"};
const Shape kPrestressLine{"a", "combination prestress", "combination, material, factor", "iir"};

// Negative counts, which the reader takes as 0, and lines after a section's data that look like
// its data: the reader passes over them.
void counts_and_leftovers(std::vector<Finding>& out, const CasesLines& lines) {
    // Each section is paired with the shape of its own lines; a section added to the file needs an
    // entry here, or neither check looks at it.
    const std::pair<const SectionLines*, const Shape*> sections[] = {
        {&lines.panels, &kPanelLine},
        {&lines.load_cases, &kLoadCaseLine},
        {&lines.loads, &kCaseLoadLine},
        {&lines.pressures, &kPressureLine},
        {&lines.temperatures, &kTemperatureLine},
        {&lines.displacements, &kDisplacementLine},
        {&lines.combinations, &kCombinationLine},
        {&lines.prestress, &kPrestressLine},
        {&lines.factors, &kFactorLine},
    };
    for (const auto& [section, shape] : sections) {
        negative(out, *section, *shape);
        leftovers(out, *section, *shape);
    }
}

}  // namespace

CasesCheck cases(const Cases& cases, const CasesLines& lines) {
    CasesCheck result;
    // A reference, so that what the checks append lands in the result itself.
    std::vector<Finding>& out = result.findings;
    result.load_cases = static_cast<int>(cases.load_cases.size());
    result.combinations = static_cast<int>(cases.combinations.size());
    counts_and_leftovers(out, lines);
    // Only panels, load cases and combinations are known by a single number. Lines known by two or
    // three are compared by the replaced_ functions instead.
    repeats(out, lines.panels, "panel", "");
    unnamed_panels(out, cases, lines);
    repeats(out, lines.load_cases, "load case", "");
    repeats(out, lines.combinations, "combination", "");
    replaced_loads(out, cases);
    replaced_factors(out, cases);
    replaced_prestress(out, cases);
    unstressed(out, cases);
    unloaded(out, cases, lines);
    // The check uses a run's number as an index into cases.combinations and warns of every case
    // that no combination uses, so it has no meaning where there are none.
    if (!cases.combinations.empty()) combinations(out, cases, lines);
    tally(out, result.warnings, result.notes);
    return result;
}

// Goes through all the elements for each prestress line. The findings come back uncounted; add can
// merge them into a check.
std::vector<Finding> prestress(const model::Model& model, const Cases& cases) {
    std::vector<Finding> out;
    for (const model::CombinationPrestress& line : cases.prestress) {
        // A factor of 1 changes nothing by its nature, so it is no surprise. A factor of 0 goes
        // on, and can be told here as well as by unstressed.
        if (line.factor == 1.0) continue;
        bool pretensioned = false;
        for (int e = 1; e <= model.element_count; ++e) {
            const model::Element& element = model.elements(e);
            // State 0 is an element without pretension. A line for material 3 is told when all
            // elements of material 3 are in state 0, even if those of material 2 are pretensioned;
            // a line for material 0 is content with any pretensioned element.
            if (element.state != 0 && (line.material == 0 || element.material == line.material))
                pretensioned = true;
        }
        if (pretensioned) continue;
        const std::string which = line.material == 0
                                      ? std::string("no element")
                                      : "no element of material " + std::to_string(line.material);
        warn(out, line.line,
             "the prestress factor of combination " + std::to_string(line.combination) +
                 " changes nothing: " + which +
                 " is pretensioned (a cut in state 1 or a stress in state 2 of input.txt)");
    }
    return out;
}

void add(CasesCheck& check, std::vector<Finding> findings) {
    // The counts go along with the findings, so that the totals in the report still agree with the
    // list after the merge.
    merge(check.findings, std::move(findings), check.warnings, check.notes);
}

std::string report(const CasesCheck& check, const std::string& name) {
    // Without findings the listing is empty and this line of totals stands alone.
    return listing(check.findings, name) + name + ": " + counted(check.load_cases, "load case") +
           ", " + counted(check.combinations, "combination") + "; " +
           counted(check.warnings, "warning") + ", " + counted(check.notes, "note") + "\n";
}

}  // namespace check
