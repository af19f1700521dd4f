// The summary of a run. Sums run from 0.0 in the order of the nodes (directions X, Y, Z) or of
// the elements, as the program's other sums do.
#include "post/summary.hpp"

#include <charconv>
#include <cmath>

#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "model/number.hpp"
#include "results/status.hpp"

namespace post {

namespace {

// An infinity fails here just as a NaN does, and one bad coordinate is enough to leave the run
// without an equilibrium in summarise.
bool finite_nodes(const results::Report& report) {
    for (int i = 1; i <= report.coord_x.length(); ++i)
        if (!std::isfinite(report.coord_x(i)) || !std::isfinite(report.coord_y(i)) ||
            !std::isfinite(report.coord_z(i)))
            return false;
    return true;
}

// The label is padded or cut to 14 characters, which "out of balance" fills exactly. Each number
// is right-aligned in 14 more: "12.5" gets 10 blanks before it. A number of 14 characters or more
// still gets one blank, so the columns may shift but the numbers never run together.
std::string row(const char* label, double x, double y, double z) {
    std::string text = label;
    text.resize(14, ' ');
    for (const double value : {x, y, z}) {
        std::string number = model::short_number(value);
        text += std::string(number.size() < 14 ? 14 - number.size() : 1, ' ') + number;
    }
    return text;
}

}  // namespace

// The load must compare equal to 0.0 with no tolerance, so a NaN load is not slack. The lengths
// are worked out last, only for unloaded cables. In state 1, a drawn length of 10 with a cut of
// 0.5 rests at 9.5: ends 9.4 apart are slack, ends exactly 9.5 apart are not.
bool is_slack(const model::Model& model, const results::Report& report, int e) {
    const model::Element& element = model.elements(e);
    if (element.state != 0 && element.state != 1) return false;
    if (model.materials(element.material).bar) return false;
    if (report.axial_load(e) != 0.0) return false;
    const double drawn = mechanics::drawn_length(model, element);
    const double rest = mechanics::rest_length(element.state, drawn, element.cut);
    return mechanics::element_length(report.coord_x, report.coord_y, report.coord_z, element) <
           rest;
}

NLP::Array<bool> slack_elements(const model::Model& model, const results::Report& report) {
    NLP::Array<bool> slack(model.element_count);
    for (int e = 1; e <= model.element_count; ++e) slack(e) = is_slack(model, report, e);
    return slack;
}

// A NaN component makes the length NaN, which summarise passes over when it looks for the largest.
double displacement_length(const results::Report& report, int i) {
    const double d[3] = {report.displ_x(i), report.displ_y(i), report.displ_z(i)};
    double squares = 0.0;
    for (const double component : d) squares = squares + component * component;
    return std::sqrt(squares);
}

// The status is settled first, because the reactions, slack count and displacements below are
// gathered only when it is not none.
Summary summarise(const model::Model& model, const results::Report& report) {
    Summary s;
    const results::RunStatusRead& run = report.run;
    // This test comes before the run's own word: a run recorded as optimal still has no
    // equilibrium if its energy or a coordinate is not finite.
    if (!std::isfinite(report.energy) || !finite_nodes(report)) {
        s.status = Status::none;
    } else if (!run.known) {
        s.status = Status::unknown;
        s.status_notes.push_back(run.unknown.empty() ? "the run's status was not read"
                                                     : run.unknown);
    } else if (run.optimal) {
        s.status = Status::equilibrium;
    } else {
        // Reaching the limit exactly counts as using it up: with a limit of 100, 100 minor
        // iterations give iteration_limit and 99 give stopped.
        s.status =
            run.minor_iterations >= run.iteration_limit ? Status::iteration_limit : Status::stopped;
        s.status_notes.push_back("Minor = " + std::to_string(run.minor_iterations) +
                                 " with an iteration limit of " +
                                 std::to_string(run.iteration_limit) + "; " + run.method +
                                 ", options: " + results::options_written(run.options));
    }
    // This asks the run and not s.status, so the notes of a run that was not optimal are kept even
    // where the status is none.
    if (run.known && !run.optimal)
        s.status_notes.insert(s.status_notes.end(), run.notes.begin(), run.notes.end());
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) s.load(k) = s.load(k) + model.load(i, k);
    for (int e = 1; e <= model.element_count; ++e) {
        // The weight is taken over the drawn length, not the stretched one: a length of 12 at a
        // weight of 0.5 adds 6.
        const model::Element& element = model.elements(e);
        const double length = mechanics::drawn_length(model, element);
        s.self_weight = s.self_weight + length * model.materials(element.material).weight;
    }
    // Without an equilibrium the report's reactions and displacements describe nothing.
    s.reactions = report.reaction.created() && s.status != Status::none;
    if (s.reactions)
        for (int i = 1; i <= model.node_count; ++i)
            for (int k = 1; k <= 3; ++k) s.reaction(k) = s.reaction(k) + report.reaction(i, k);

    for (int e = 1; e <= model.element_count; ++e) {
        const double n = report.axial_load(e);
        if (model.materials(model.elements(e).material).bar) ++s.bar_count;
        // A NaN is counted and left out of the extremes and the sign counts; the bar count above
        // already includes its element.
        if (std::isnan(n)) {
            ++s.nan_count;
            continue;
        }
        // Elements count from 1, so 0 means none chosen yet and the first load that is a number
        // seeds the extreme. The comparison is strict, so of equal loads the lowest element number
        // is kept.
        if (s.largest_element == 0 || n > s.largest) {
            s.largest = n;
            s.largest_element = e;
        }
        if (s.smallest_element == 0 || n < s.smallest) {
            s.smallest = n;
            s.smallest_element = e;
        }
        // A load of exactly zero falls in neither count, and is slack only if is_slack finds its
        // ends close enough, so the three counts need not add up to the number of elements.
        if (n > 0.0) ++s.tension_count;
        if (n < 0.0) ++s.compression_count;
        if (s.status != Status::none && is_slack(model, report, e)) ++s.slack_count;
    }
    if (report.displ_x.created() && s.status != Status::none)
        for (int i = 1; i <= model.node_count; ++i) {
            const double length = displacement_length(report, i);
            // The first finite length is taken even when it is 0, so a net that does not move
            // names its first node with a displacement of 0.
            if (std::isfinite(length) && (s.displaced_node == 0 || length > s.displacement)) {
                s.displacement = length;
                s.displaced_node = i;
            }
        }
    return s;
}

double out_of_balance(const Summary& summary, int k) {
    // What the reactions hold against: each load with its own sign, the self-weight downward.
    const double applied = k == 3 ? summary.load(3) - summary.self_weight : summary.load(k);
    // Reactions carry the opposite sign to what they hold, so a balanced net gives about 0: a Z
    // load of -10 and a self-weight of 2 make -12, which a reaction of 12 cancels.
    return applied + summary.reaction(k);
}

std::string status_text(const Summary& summary) {
    switch (summary.status) {
        case Status::none:
            return "No equilibrium: the energy or a coordinate is not a number.";
        case Status::iteration_limit:
            return std::string(results::not_optimal_word) +
                   ": the run stopped at its iteration limit, short of equilibrium.";
        case Status::stopped:
            return std::string(results::not_optimal_word) +
                   ": the run stopped short of equilibrium.";
        case Status::unknown:
            return "Status unknown: the net as the report gives it, perhaps no equilibrium.";
        case Status::equilibrium:
            break;
    }
    return "The net in equilibrium.";
}

std::vector<std::string> summary_lines(const model::Model& model, const Summary& s) {
    std::vector<std::string> lines;
    if (!model.title.empty()) lines.push_back(model.title);
    lines.push_back(status_text(s));
    for (const std::string& note : s.status_notes) lines.push_back("  " + note);
    if (s.status == Status::none) lines.push_back("net.svg: only the net as given is drawn");
    // The empty label gives 14 blanks, and each heading letter ends a field of 14, above the last
    // digit of its column.
    lines.push_back(row("", 0, 0, 0).substr(0, 14) + "             X             Y             Z");
    lines.push_back(row("loads", s.load(1), s.load(2), s.load(3)));
    // Self-weight is stored as a positive sum and shown negative along Z, so that the rows add up
    // to the out of balance row.
    lines.push_back(row("self-weight", 0.0, 0.0, -s.self_weight));
    if (s.reactions) {
        lines.push_back(row("reactions", s.reaction(1), s.reaction(2), s.reaction(3)));
        lines.push_back(row("out of balance", out_of_balance(s, 1), out_of_balance(s, 2),
                            out_of_balance(s, 3)));
    }
    // Element 0 means that no axial load was a number, and the line is then left out.
    if (s.largest_element > 0)
        lines.push_back("axial load: largest " + model::short_number(s.largest) + " (element " +
                        std::to_string(s.largest_element) + "), smallest " +
                        model::short_number(s.smallest) + " (element " +
                        std::to_string(s.smallest_element) + ")");
    if (s.displaced_node > 0)
        lines.push_back("largest displacement " + model::short_number(s.displacement) + " (node " +
                        std::to_string(s.displaced_node) + ")");
    std::string counts = "elements: " + std::to_string(s.tension_count) + " in tension, " +
                         std::to_string(s.compression_count) + " in compression, " +
                         std::to_string(s.slack_count) + " slack";
    if (s.nan_count > 0) counts += ", " + std::to_string(s.nan_count) + " not a number";
    lines.push_back(counts);
    return lines;
}

}  // namespace post
