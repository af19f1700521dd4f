// The page of the calculation report: its style for screen and print, then each part in order,
// every table of figures under a header row that print repeats on each page.
#include "drawing/report_html.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "drawing/envelope_svg.hpp"
#include "drawing/report_page.hpp"
#include "drawing/report_plots.hpp"
#include "drawing/svg.hpp"
#include "mechanics/cable.hpp"
#include "model/references.hpp"
#include "post/cutting.hpp"
#include "post/summary.hpp"
#include "results/textfile.hpp"

namespace drawing {

namespace {

using model::Model;
using results::TextFile;
using namespace report_page;

// Fixes how the page writes a real figure. The sentence in front() that promises six significant
// digits rests on it.
std::string number(double x) { return model::short_number(x); }

std::string whole(int k) { return std::to_string(k); }

// An element or node, or a dash where none gives the value.
std::string at(int k) { return k == 0 ? "\u2013" : std::to_string(k); }

// Directions run from 1 to 3, and whatever is neither 1 nor 2 reads as Z. A caller with a possible
// 0 for "no direction" must test it first, as endings() does.
const char* axis_name(int k) { return k == 1 ? "X" : k == 2 ? "Y" : "Z"; }

std::string ended(const Outcome& out) {
    // Tested first, because optimal has no meaning while the status is not known.
    if (!out.status.known) return "status unknown: " + out.status.unknown;
    return out.status.optimal ? "Optimal" : "NOT Optimal";
}

std::string run_name(const Outcome& out) {
    // Number 0 marks the single run of a folder. Otherwise kind and number make the name, such as
    // "combination 3".
    return out.number == 0 ? std::string("the run") : out.kind + " " + whole(out.number);
}

// The fingerprints the report stands on, and how the runs ended.
void front(TextFile& file, const Model& model, const model::Cases* cases,
           const Calculation& calculation) {
    heading(file, "h1", "Calculation report");
    if (!model.title.empty()) paragraph(file, model.title);
    file.text("<dl>\n");
    // Escapes both the term and the value, so callers pass plain text and must not escape it
    // themselves.
    const auto item = [&file](const std::string& term, const std::string& value) {
        file.text("<dt>");
        file.text(html(term));
        file.text("</dt><dd>");
        file.text(html(value));
        file.text("</dd>\n");
    };
    item("Of", calculation.job
                   ? "the job of input.txt and cases.txt: " +
                         whole(static_cast<int>(calculation.outcomes.size())) + " " +
                         calculation.outcomes.front().kind + "s, each solved in its folder cases/K"
                   : "the run of input.txt in this folder");
    // The first outcome speaks for all where the program and the kind of run are named. The list
    // must hold at least one outcome, since front() of an empty vector is undefined; later parts
    // rely on this as well.
    const Outcome& first = calculation.outcomes.front();
    if (!first.status.record.program.empty()) item("Solved by", first.status.record.program);
    item("input.txt", model::text(model.source));
    if (cases != nullptr) item("cases.txt", model::text(cases->source));
    item("design.txt", calculation.design.given ? model::text(calculation.design.source)
                                                : "none beside input.txt");
    // A run counts as optimal when its status is known and Optimal, so an unknown one falls among
    // the rest. With five combinations, three Optimal, one not and one unknown, the line reads "2
    // of 5 combinations did not end Optimal, or of unknown status".
    int optimal = 0;
    for (const Outcome& out : calculation.outcomes)
        optimal += out.status.known && out.status.optimal;
    const int count = static_cast<int>(calculation.outcomes.size());
    item("Outcome", optimal == count ? (count == 1 ? "Optimal" : "every combination ended Optimal")
                                     : whole(count - optimal) + " of " + whole(count) +
                                           (count == 1 ? " run" : " " + first.kind + "s") +
                                           " did not end Optimal, or of unknown status");
    file.text("</dl>\n");
    paragraph(file,
              "Every figure is taken from the files named above, each checked to belong to the "
              "others (a result of other inputs is refused). Forces and lengths are in the units "
              "of input.txt; values are given to six significant digits.");
}

// The length of element e as given.
double drawn_length(const Model& model, int e) {
    // The qualified name reaches the function that takes the element itself; the one defined here
    // takes its number.
    return mechanics::drawn_length(model, model.elements(e));
}

// Writes the input side of the report: parameters, materials, design data, supports and loads,
// then cases and combinations if there are any. Each Table sits in a block of its own, so it is
// destroyed before anything else is written to the file.
void model_part(TextFile& file, const Model& model, const model::Cases* cases,
                const Calculation& calculation) {
    heading(file, "h2", "1 The model", "model");
    int supported = 0;
    // The lambda returns the number of fixed directions and raises supported on the way, so
    // supported holds its value only after this statement. A node held in X, Y and Z and another
    // held in Z alone give 2 supported nodes and 4 fixed directions.
    const int fixed = [&] {
        int count = 0;
        for (int i = 1; i <= model.node_count; ++i) {
            bool any = false;
            for (int k = 1; k <= 3; ++k)
                if (model.supported(i, k)) {
                    ++count;
                    any = true;
                }
            supported += any;
        }
        return count;
    }();
    {
        Table t(file, "The net and the run parameters", {"Item", "Value"});
        t.row({word("Nodes"), fig(whole(model.node_count))});
        t.row({word("Elements"), fig(whole(model.element_count))});
        t.row({word("Materials"), fig(whole(model.materials.length()))});
        t.row({word("Supported nodes"), fig(whole(supported))});
        t.row({word("Fixed directions"), fig(whole(fixed))});
        t.row({word("Curvature factor"), fig(number(model.curvature_factor))});
        t.row({word("Line search limit"), fig(whole(model.line_search_limit))});
        t.row({word("Tolerance factor"), fig(number(model.tolerance_factor))});
        t.row({word("Force scale"), fig(number(model.force_scale))});
        t.row({word("Iteration limit"), fig(whole(model.iteration_limit))});
        t.row({word("Memory size"), fig(whole(model.memory_size))});
    }
    // One slot more than there are materials, so the material number is the index and slot 0 stays
    // unused.
    std::vector<int> elements(static_cast<std::size_t>(model.materials.length()) + 1);
    std::vector<double> weight(static_cast<std::size_t>(model.materials.length()) + 1);
    for (int e = 1; e <= model.element_count; ++e) {
        const std::size_t m = static_cast<std::size_t>(model.elements(e).material);
        ++elements[m];
        // Self-weight is the length as given times the weight per length: 2.5 long at 0.4 adds 1.
        // The totals serve the materials table and, summed, the loads table below.
        weight[m] =
            weight[m] + drawn_length(model, e) * model.materials(model.elements(e).material).weight;
    }
    {
        Table t(file, "Materials (input.txt)",
                {"Material", "Kind", "Modulus E", "Area A", "E A", "Weight per length", "Elements",
                 "Self-weight", "Remark"});
        for (int m = 1; m <= model.materials.length(); ++m) {
            const model::Material& material = model.materials(m);
            const std::size_t k = static_cast<std::size_t>(m);
            // The remarks count from 0 and may be fewer than the materials, so the index is tested
            // before it is used and a missing remark leaves a blank cell.
            t.row({fig(whole(m)), word(material.bar ? "bar" : "cable"),
                   fig(number(material.modulus)), fig(number(material.area)),
                   fig(number(material.modulus * material.area)), fig(number(material.weight)),
                   fig(whole(elements[k])), fig(number(weight[k])),
                   word(k - 1 < model.remarks.size() ? model.remarks[k - 1] : "")});
        }
    }
    const model::Design& design = calculation.design;
    if (design.given) {
        Table t(file, "Design data (design.txt)",
                {"Material", "Designed as", "Breaking load", "Yield strength", "Second moment",
                 "Length factor K", "Imperfection \u03b1", "Partial factor \u03b3",
                 "Resistance in tension", "Manufacturing force", "End allowance"});
        for (int m = 1; m <= model.materials.length(); ++m) {
            // Each of the three rows below has eleven cells, as many as the header, with blanks
            // where a figure does not apply to that kind of member. A change to the columns must
            // be made in all three.
            const model::MaterialDesign& d = design.materials(m);
            if (d.as == model::Designed::none) {
                t.row({fig(whole(m)), word("none"), word(""), word(""), word(""), word(""),
                       word(""), word(""), word(""), word(""), word("")});
            } else if (d.as == model::Designed::cable) {
                t.row({fig(whole(m)), word("cable"), fig(number(d.breaking_load)), word(""),
                       word(""), word(""), word(""), fig(number(d.partial_factor)),
                       fig(number(post::cable_resistance(d))), fig(number(d.manufacturing_force)),
                       fig(number(d.end_allowance))});
            } else {
                // The resistance shown for a bar is the one in tension, from its area and design
                // data. Buckling needs the member's length and the load of a run, and is shown in
                // bars_working().
                t.row({fig(whole(m)), word("bar"), word(""), fig(number(d.yield_strength)),
                       fig(number(d.second_moment)), fig(number(d.length_factor)),
                       fig(number(d.imperfection)), fig(number(d.partial_factor)),
                       fig(number(post::tension_resistance(model.materials(m).area, d))), word(""),
                       word("")});
            }
        }
    } else {
        // The place the utilisations take once design data is given.
        paragraph(file,
                  "No design.txt beside input.txt: the members' resistances and utilisations "
                  "are left out of this report. Give each material's design data in design.txt "
                  "(docs/design.md) and run cablenet-report again.",
                  "missing");
    }
    {
        Table t(file, "Supports (input.txt): held directions and prescribed displacements",
                {"Node", "X", "Y", "Z", "Held", "Prescribed X", "Prescribed Y", "Prescribed Z"});
        for (int i = 1; i <= model.node_count; ++i) {
            std::string held;
            for (int k = 1; k <= 3; ++k)
                if (model.supported(i, k))
                    held += std::string(held.empty() ? "" : " ") + axis_name(k);
            if (held.empty()) continue;
            std::vector<Cell> cells = {fig(whole(i)), fig(number(model.coord_x(i))),
                                       fig(number(model.coord_y(i))), fig(number(model.coord_z(i))),
                                       word(held)};
            // A free direction has no prescribed value and stays blank. The test of created() must
            // come before the array is read, as the model may have none.
            for (int k = 1; k <= 3; ++k)
                cells.push_back(model.supported(i, k) && model.prescribed.created()
                                    ? fig(number(model.prescribed(i, k)))
                                    : word(""));
            t.row(cells);
        }
    }
    {
        double load[3] = {0.0, 0.0, 0.0};
        int loaded = 0;
        for (int i = 1; i <= model.node_count; ++i) {
            // A node counts as loaded when at least one component differs from zero, whatever the
            // sums come to. Loads of 5 and -5 along Z on two nodes give 2 loaded nodes and a Sum Z
            // of 0.
            bool any = false;
            for (int k = 1; k <= 3; ++k) {
                load[k - 1] = load[k - 1] + model.load(i, k);
                any = any || model.load(i, k) != 0.0;
            }
            loaded += any;
        }
        double self = 0.0;
        // Starts at 1 to match the material numbers; slot 0 holds no material.
        for (std::size_t m = 1; m < weight.size(); ++m) self = self + weight[m];
        Table t(file,
                cases != nullptr ? "Permanent loads (input.txt), part of every combination"
                                 : "Loads of the run (input.txt, with those of pressures.txt where "
                                   "the folder keeps its pressures)",
                {"Load", "Nodes", "Sum X", "Sum Y", "Sum Z"});
        t.row({word("Nodal loads"), fig(whole(loaded)), fig(number(load[0])), fig(number(load[1])),
               fig(number(load[2]))});
        // Weight acts along negative Z, hence the minus sign: a total of 12 shows as -12 under Sum
        // Z, and X and Y get nothing.
        t.row({word("Self-weight of the elements"), word(""), fig("0"), fig("0"),
               fig(number(-self))});
    }
    // A single run has no cases.txt, so the two tables of cases and combinations and the closing
    // remark about factors are left out.
    if (cases == nullptr) return;
    {
        Table t(file, "Load cases (cases.txt)",
                {"Case", "Title", "Nodal loads", "Pressures", "Temperatures", "Settlements"});
        for (std::size_t c = 0; c < cases->load_cases.size(); ++c) {
            // Cases are numbered from 1 in the order they are listed, and the entries refer to
            // them by that number.
            const int number_of = static_cast<int>(c) + 1;
            int loads = 0, pressures = 0, temperatures = 0, settlements = 0;
            // Adds 1 for each entry that belongs to this case. The count is of entries, so two
            // loads on one node count twice.
            for (const model::CaseLoad& l : cases->loads) loads += l.load_case == number_of;
            for (const model::CasePressure& p : cases->pressures)
                pressures += p.load_case == number_of;
            for (const model::CaseTemperature& p : cases->temperatures)
                temperatures += p.load_case == number_of;
            for (const model::CaseDisplacement& p : cases->displacements)
                settlements += p.load_case == number_of;
            t.row({fig(whole(number_of)), word(cases->load_cases[c].title), fig(whole(loads)),
                   fig(whole(pressures)), fig(whole(temperatures)), fig(whole(settlements))});
        }
    }
    {
        Table t(file, "Combinations and their factors (cases.txt)",
                {"Combination", "Title", "Factor", "Case", "Case title"});
        for (const model::Run& run : model::runs(*cases)) {
            // Does two jobs: it limits the title to the first row of a combination, and if it is
            // still true after the loop the combination has no factors and gets a single row
            // saying so.
            bool first = true;
            for (const model::CombinationFactor& f : run.factors) {
                // Case 2 is index 1. Case 0 stands for the permanent loads and wraps round to a
                // huge index here, which does no harm because case 0 is picked out first. A number
                // beyond the cases fails the size test and gets a blank title.
                const std::size_t c = static_cast<std::size_t>(f.load_case - 1);
                const std::string title = f.load_case == 0 ? "permanent loads and self-weight"
                                          : c < cases->load_cases.size()
                                              ? cases->load_cases[c].title
                                              : "";
                t.row({fig(whole(run.number)), word(first ? run.title : ""), fig(number(f.factor)),
                       fig(whole(f.load_case)), word(title)});
                first = false;
            }
            if (first)
                t.row({fig(whole(run.number)), word(run.title), word(""), word(""),
                       word("no load case")});
        }
    }
    paragraph(file,
              "The permanent loads of input.txt and the self-weight enter every "
              "combination with a factor of 1 where no factor of case 0 is given.");
}

// For a job, the envelope comes first and then one drawing for each run; for a single run, its
// drawing and, with design data, a second one coloured by utilisation. The figure tag is opened by
// hand before each drawing, and figure() follows with the caption.
void drawings(TextFile& file, const Model& model, const Calculation& calculation) {
    heading(file, "h2", "2 Drawings", "drawings");
    if (calculation.job) {
        file.text("<figure class=\"drawing\">\n");
        envelope_svg(file, model, calculation.envelope);
        figure(file,
               "The envelope of the combinations (envelope.txt): each cable in the colour "
               "of its largest axial load, each bar in that of its largest compression");
        // Asks the envelope itself and not the design data: envelope_svg throws for an envelope
        // gathered without design data, even if design.txt has been added since.
        if (calculation.envelope.designed) {
            file.text("<figure class=\"drawing\">\n");
            envelope_svg(file, model, calculation.envelope, true);
            figure(file,
                   "The envelope of the combinations coloured by each element's largest "
                   "utilisation (envelope.txt, design.txt)");
        }
    }
    for (const Outcome& out : calculation.outcomes) {
        file.text("<figure class=\"drawing\">\n");
        // The drawing reports the magnification it used, so the caption can be worded only after
        // it has been written. A magnification of 25 gives "displacements 25 times magnified".
        const Drawn drawn = svg(file, out.net, out.report, 0.0, out.pressures);
        std::string caption = calculation.job ? "Drawing of " + run_name(out) +
                                                    (out.title.empty() ? "" : ", " + out.title)
                                              : std::string("The run");
        caption += ": the net as given and in equilibrium, coloured by axial load";
        caption += drawn.magnify == 1.0
                       ? " (displacements at true size)"
                       : " (displacements " + number(drawn.magnify) + " times magnified)";
        figure(file, caption);
    }
    // The run of a folder of its own, coloured by utilisation too: a job's tells its utilisations
    // in its plot.
    const Outcome& run = calculation.outcomes.front();
    if (calculation.job || !calculation.design.given) return;
    file.text("<figure class=\"drawing\">\n");
    svg(file, run.net, run.report, 0.0, run.pressures, &run.utilisation);
    figure(file,
           "The run: the net in equilibrium coloured by utilisation (design.txt), on one "
           "scale from 0 to 1 for every material");
}

// One row for each run sets its largest out-of-balance force against the allowable residue. The
// notes of the runs follow the table, each under the name of its run.
void endings(TextFile& file, const Calculation& calculation) {
    heading(file, "h2", calculation.job ? "3 How each combination ended" : "3 How the run ended",
            "endings");
    {
        Table t(file,
                "Method, iterations, and the largest out-of-balance force of the reported "
                "figures against the allowable residue",
                {"Run", "Title", "Status", "Method", "Options", "Iterations", "Iteration limit",
                 "Out-of-balance", "At node", "Along", "Allowable residue", "Within"});
        for (const Outcome& out : calculation.outcomes) {
            const Balance& b = out.balance;
            // The limit itself still counts as within. A force that is not a number compares
            // false, so it reads "no" and the row is marked.
            const bool within = b.force <= out.allowable_residue;
            // The row is marked bad unless the status is known, Optimal and within the residue, so
            // an Optimal run whose reported figures do not balance stands out too. Direction 0 is
            // left blank, as axis_name would call it Z.
            t.row({fig(out.number == 0 ? "" : whole(out.number)), word(out.title), word(ended(out)),
                   word(out.status.method),
                   word(out.status.options.empty() ? "none" : out.status.options),
                   fig(whole(out.minor_iterations)), fig(whole(out.status.iteration_limit)),
                   fig(number(b.force)), fig(at(b.node)),
                   word(b.direction == 0 ? "" : axis_name(b.direction)),
                   fig(number(out.allowable_residue)), word(within ? "yes" : "no")},
                  out.status.known && out.status.optimal && within ? nullptr : "bad");
        }
    }
    paragraph(file,
              "The out-of-balance force is worked at each free direction from the report as "
              "printed: the loads (the pressures' as the run last made them), half the weight "
              "of each element meeting at the node, and each element's axial load along the "
              "line to its other end in the equilibrium found; the figures' rounding (nine "
              "significant digits) lets it differ from the run's own by a little.");
    for (const Outcome& out : calculation.outcomes)
        for (const std::string& note : out.status.notes)
            paragraph(file, "Note of " + run_name(out) + ": " + note);
}

// The element and combination of a value of the envelope, as cells.
std::vector<Cell> governing(const Extreme& e, int in) {
    // These three cells fill three neighbouring columns. Where no element gives the value, the
    // combination is shown as a dash too, whatever number came along in it.
    return {fig(number(e.value)), fig(at(e.at)), fig(at(e.at == 0 ? 0 : in))};
}

// For each designed bar material, the working of its most used member in each run: its axial
// load, the length of its straight member and the column curve step by step.
void bars_working(TextFile& file, const Calculation& calculation) {
    if (!calculation.design.given) return;
    // The first outcome sets the list of materials, and position k is then used in all the others.
    // Every outcome must therefore hold the same materials in the same order.
    for (std::size_t k = 0; k < calculation.outcomes.front().materials.size(); ++k) {
        const int m = calculation.outcomes.front().materials[k].material;
        if (calculation.design.materials(m).as != model::Designed::bar) continue;
        // The columns follow the formulas of the caption from left to right, so a row can be
        // checked by hand. With an imperfection of 0.49 and a slenderness of 1, phi is 0.5 (1 +
        // 0.392 + 1) = 1.196 and the reduction is 1 / (1.196 + 0.656), about 0.54. At a
        // slenderness of 0.2 the reduction is exactly 1; below that the formula would exceed 1,
        // which is why it is capped.
        Table t(file,
                "Material " + whole(m) +
                    " (bar): the buckling of its most used member, step by step "
                    "(N_cr = \u03c0\u00b2 E I / (K L)\u00b2, \u03bb = \u221a(A f_y / N_cr), "
                    "\u03c6 = 0.5 (1 + \u03b1 (\u03bb \u2212 0.2) + \u03bb\u00b2), "
                    "\u03c7 = 1 / (\u03c6 + \u221a(\u03c6\u00b2 \u2212 \u03bb\u00b2)) \u2264 1)",
                {"Run", "Element", "Axial load", "Member length L", "N_cr", "\u03bb", "\u03c6",
                 "\u03c7", "Resistance", "Utilisation"});
        for (const Outcome& out : calculation.outcomes) {
            const int e = out.materials[k].utilisation.at;
            // No element of this material has a utilisation in this run, so there is no working to
            // show.
            if (e == 0) continue;
            // The checks are stored from 0 and the elements numbered from 1.
            const post::Check& c = out.checks[static_cast<std::size_t>(e - 1)];
            t.row({fig(out.number == 0 ? "" : whole(out.number)), fig(whole(e)),
                   fig(number(out.report.axial_load(e))), fig(number(c.member_length)),
                   fig(number(c.buckling.critical)), fig(number(c.buckling.slenderness)),
                   fig(number(c.buckling.phi)), fig(number(c.buckling.reduction)),
                   fig(number(c.resistance)), fig(number(c.utilisation))});
        }
    }
}

void governing_part(TextFile& file, const Model& model, const Calculation& calculation) {
    heading(file, "h2", "4 Governing values", "governing");
    // Whether design data is there now. The envelope has its own flag for whether it was gathered
    // with it, and the two can differ.
    const bool designed = calculation.design.given;
    if (calculation.job) {
        const results::Envelope& envelope = calculation.envelope;
        {
            Table t(
                file, "The envelope (envelope.txt): the governing values of each material",
                {"Material", "Largest axial load", "Element", "Combination", "Smallest axial load",
                 "Element", "Combination", "Largest utilisation", "Element", "Combination"});
            for (const MaterialEnvelope& m : material_envelope(model, envelope)) {
                std::vector<Cell> cells = {fig(whole(m.material))};
                // The material number, then three cells for each of the three extremes, make the
                // ten columns of the header. Without utilisations three blank cells keep the row
                // full.
                for (const Cell& c : governing(m.largest, m.largest_in)) cells.push_back(c);
                for (const Cell& c : governing(m.smallest, m.smallest_in)) cells.push_back(c);
                if (envelope.designed)
                    for (const Cell& c : governing(m.utilisation, m.utilisation_in))
                        cells.push_back(c);
                else
                    for (int k = 0; k < 3; ++k) cells.push_back(word(""));
                t.row(cells);
            }
        }
        // Finds the node with the largest displacement, where a value that is not a number
        // outranks every figure so that it shows in the report. With 0.1, NaN and 0.3 the choice
        // moves from node 1 to node 2 and stays there. Equal values keep the lower node, and 0
        // means there are no nodes.
        int node = 0;
        for (int i = 1; i <= model.node_count; ++i) {
            const double d = envelope.nodes(i).displacement.value;
            if (node == 0 || (!std::isnan(envelope.nodes(node).displacement.value) &&
                              (std::isnan(d) || d > envelope.nodes(node).displacement.value)))
                node = i;
        }
        if (node != 0)
            paragraph(file, "Largest displacement " +
                                number(envelope.nodes(node).displacement.value) + " at node " +
                                whole(node) + " in combination " +
                                whole(envelope.nodes(node).displacement.combination) + ".");
        // Design data exists but the envelope was made without it, so the reader is told why those
        // columns are blank while the tables below have utilisations.
        if (designed && !envelope.designed)
            paragraph(file,
                      "envelope.txt was gathered without design.txt: its utilisations are "
                      "those of each combination below (gather again with cablenet --envelope "
                      "to have them in the envelope).",
                      "missing");
    }
    // One table for each material with a row for each run, so the runs can be compared down a
    // column. As in bars_working(), position k must mean the same material in every outcome.
    for (std::size_t k = 0; k < calculation.outcomes.front().materials.size(); ++k) {
        const int m = calculation.outcomes.front().materials[k].material;
        const std::string kind = model.materials(m).bar ? "bar" : "cable";
        Table t(file,
                "Material " + whole(m) + " (" + kind + ", " +
                    whole(calculation.outcomes.front().materials[k].elements) +
                    " elements): the governing values of each " +
                    (calculation.job ? "combination" : "run"),
                {"Run", "Largest axial load", "Element", "Smallest axial load", "Element",
                 "Largest utilisation", "Element", "Largest displacement", "Node"});
        for (const Outcome& out : calculation.outcomes) {
            const MaterialValues& v = out.materials[k];
            // The utilisation is blank without design data or where no element has one. Its
            // element column tells the two apart: empty without design data, a dash where there is
            // data but no element is checked.
            t.row({fig(out.number == 0 ? "" : whole(out.number)), fig(number(v.largest.value)),
                   fig(at(v.largest.at)), fig(number(v.smallest.value)), fig(at(v.smallest.at)),
                   designed && v.utilisation.at != 0 ? fig(number(v.utilisation.value)) : word(""),
                   fig(designed ? at(v.utilisation.at) : ""), fig(number(v.displacement.value)),
                   fig(at(v.displacement.at))});
        }
    }
    if (!designed)
        paragraph(file, "Utilisations: none without design.txt (see the design data above).",
                  "missing");
    bars_working(file, calculation);
    // A cable whose smallest load is below zero carries compression, and each such material and
    // run gets its own warning. A load that is not a number gives none here, as the comparison is
    // false.
    for (const Outcome& out : calculation.outcomes)
        for (const MaterialValues& v : out.materials)
            if (!model.materials(v.material).bar && v.smallest.value < 0.0)
                paragraph(file,
                          "Cables of material " + whole(v.material) + " push in " + run_name(out) +
                              " (element " + whole(v.smallest.at) + ": " +
                              number(v.smallest.value) +
                              "): the equilibrium found may be one of several.",
                          "bad");
    heading(file, "h3", "Reactions");
    for (const Outcome& out : calculation.outcomes) {
        Table t(file,
                "Reactions of " + run_name(out) + (out.title.empty() ? "" : ", " + out.title) +
                    ": the force each support exerts on its node",
                {"Node", "X", "Y", "Z", "Resultant"});
        double sum[3] = {0.0, 0.0, 0.0};
        for (const SupportForce& s : out.supports) {
            std::vector<Cell> cells = {fig(whole(s.node))};
            for (int d = 1; d <= 3; ++d) {
                // A direction that is not held reads "free", so a held one with a reaction of zero
                // stays distinct from it.
                cells.push_back(s.held(d) ? fig(number(s.force(d))) : word("free"));
                sum[d - 1] = sum[d - 1] + s.force(d);
            }
            cells.push_back(fig(number(s.resultant)));
            t.row(cells);
        }
        // The resultants are not summed, as lengths of vectors do not add: reactions (3, 4, 0) and
        // (-3, -4, 0) have resultants of 5 each and a sum of zero.
        t.row(
            {word("Sum"), fig(number(sum[0])), fig(number(sum[1])), fig(number(sum[2])), word("")},
            "sum");
    }
    if (calculation.job) {
        Table t(file, "The envelope of the reactions (envelope.txt)",
                {"Node", "Direction", "Largest reaction", "Combination", "Smallest reaction",
                 "Combination"});
        for (const results::SupportEnvelope& s : calculation.envelope.supports)
            t.row({fig(whole(s.node)), word(axis_name(s.direction)), fig(number(s.largest.value)),
                   fig(whole(s.largest.combination)), fig(number(s.smallest.value)),
                   fig(whole(s.smallest.combination))});
    }
}

// The piece of the cutting list that holds the element of the largest axial load of any run;
// -1 where no piece is a cable.
int plotted_piece(const Model& model, const post::Pieces& pieces, const Calculation& calculation) {
    // The search runs in two passes: first the cable element with the largest load over all runs,
    // then the piece of the cutting list it belongs to.
    int element = 0;
    double largest = 0.0;
    for (const Outcome& out : calculation.outcomes)
        for (int e = 1; e <= model.element_count; ++e) {
            const double n = out.report.axial_load(e);
            // Loads that are not finite are passed over, because a NaN taken first would never be
            // replaced: every comparison with it is false.
            if (model.materials(model.elements(e).material).bar || !std::isfinite(n)) continue;
            // The first cable element is taken whatever its sign, so a net whose cables all push
            // still gives one: of -3 and -1 it keeps -1. Equal loads keep the one found first.
            if (element == 0 || n > largest) {
                element = e;
                largest = n;
            }
        }
    for (std::size_t p = 0; p < pieces.pieces.size(); ++p) {
        const post::Piece& piece = pieces.pieces[p];
        if (piece.bar) continue;
        // A piece owns the steps from first up to, but not including, first + count in the list
        // shared by all pieces.
        for (int s = piece.first; s < piece.first + piece.count; ++s)
            if (pieces.steps[static_cast<std::size_t>(s)].element == element)
                return static_cast<int>(p);
    }
    // Reached as well when no cable load was finite: element is then still 0, which is no
    // element's number.
    return -1;
}

void plots_part(TextFile& file, const Model& model, const Calculation& calculation) {
    heading(file, "h2", "5 Plots", "plots");
    const bool designed = calculation.design.given;
    // Starts as NaN, meaning no value yet. An element for which no run gives a number stays so.
    std::vector<double> values(static_cast<std::size_t>(model.element_count), std::nan(""));
    std::vector<int> group(static_cast<std::size_t>(model.element_count));
    std::vector<std::string> groups;
    for (int m = 1; m <= model.materials.length(); ++m) groups.push_back("material " + whole(m));
    for (int e = 1; e <= model.element_count; ++e) {
        const std::size_t at_e = static_cast<std::size_t>(e - 1);
        // The index into groups, where material 1 is entry 0.
        group[at_e] = model.elements(e).material - 1;
        for (const Outcome& out : calculation.outcomes) {
            const double v = designed ? out.utilisation(e) : out.report.axial_load(e);
            // The first number replaces the NaN and later ones must be larger; a NaN from a later
            // run compares false and changes nothing. The values NaN, 0.4, 0.7, 0.6 end as 0.7.
            if (std::isnan(values[at_e]) || v > values[at_e]) values[at_e] = v;
        }
    }
    const std::string over = calculation.job ? " over the combinations" : "";
    file.text("<figure class=\"plot\">\n");
    plots::bars(file, values, group, groups, "element",
                designed ? "largest utilisation" + over : "largest axial load" + over,
                designed ? 1.0 : std::nan(""));
    figure(file, designed
                     ? "Utilisation per member, the largest" + over +
                           " (the dashed line: a utilisation of 1)"
                     : "Largest axial load per member" + over + " (utilisations need design.txt)");
    const post::Pieces pieces = post::pieces_of_net(model);
    const int p = plotted_piece(model, pieces, calculation);
    // No cable to follow, so the part ends with the plot per member.
    if (p < 0) return;
    const post::Piece& piece = pieces.pieces[static_cast<std::size_t>(p)];
    std::vector<plots::Series> series;
    for (const Outcome& out : calculation.outcomes) {
        plots::Series s;
        s.name = run_name(out);
        double along = 0.0;
        // Each element adds two points with the same load, one at either end, so the curve is a
        // staircase with jumps at the nodes. Lengths 2 and 3 with loads 10 and 12 give (0, 10),
        // (2, 10), (2, 12), (5, 12).
        for (int k = piece.first; k < piece.first + piece.count; ++k) {
            const int e = pieces.steps[static_cast<std::size_t>(k)].element;
            const double n = out.report.axial_load(e);
            s.x.push_back(along);
            s.y.push_back(n);
            // The length as given and not the one in equilibrium, so the same node lies at the
            // same place along the axis for every run.
            along = along + drawn_length(model, e);
            s.x.push_back(along);
            s.y.push_back(n);
        }
        series.push_back(s);
    }
    const post::Step& start = pieces.steps[static_cast<std::size_t>(piece.first)];
    // The last step exists because plotted_piece() chose this piece for an element it found among
    // its steps, so count is at least 1.
    const post::Step& end = pieces.steps[static_cast<std::size_t>(piece.first + piece.count - 1)];
    file.text("<figure class=\"plot\">\n");
    plots::lines(file, series, "length along the cable as given", "axial load");
    // Pieces are counted from 1 for the reader, hence p + 1.
    figure(file, "Axial load along cable " + whole(p + 1) + " of the cutting list (material " +
                     whole(piece.material) + ", " + whole(piece.count) + " elements from node " +
                     whole(start.from) + " to node " + whole(end.to) +
                     "), the cable of the largest axial load");
}

}  // namespace

void write_report(const Model& model, const model::Cases* cases, const Calculation& calculation) {
    // Checked before the file is opened, so bad input is met before any of the report is written.
    // The parts below rely on it: model_part() uses the material number as a vector index with no
    // test of its own.
    for (int e = 1; e <= model.element_count; ++e) {
        model::require_end_nodes(model, e);
        model::require_material(model, e);
    }
    TextFile file(model::calculation_report_name);
    report_page::open(file, "Calculation report" + (model.title.empty() ? "" : ": " + model.title));
    front(file, model, cases, calculation);
    // The headings carry their numbers 1 to 5 as fixed text, so a change in the order of these
    // calls means changing the headings too.
    model_part(file, model, cases, calculation);
    drawings(file, model, calculation);
    endings(file, calculation);
    governing_part(file, model, calculation);
    plots_part(file, model, calculation);
    report_page::close(file);
    file.close();
}

}  // namespace drawing
