// Gathering the envelope: each folder's model checked against the net, its report and status
// read back, and every value weighed against the envelope so far, combination by combination in
// the order given.
#include "post/envelope.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include "model/compare.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/number.hpp"
#include "post/design.hpp"
#include "post/summary.hpp"
#include "reader/open.hpp"
#include "reader/references.hpp"
#include "reader/sources.hpp"
#include "results/report_reader.hpp"
#include "results/run_status.hpp"

namespace post {

namespace {

using model::DataError;
using model::Model;

// Several solved combinations are reduced to the extremes of each element, node and support, each
// with the number of the combination that governs it. For each run the folder's net is read and
// compared with the model's before its report is read, because the envelope's entries are matched
// to the report's by element and node number alone. Weighing then updates the envelope in place,
// and the first run overwrites the initial values whatever they are. The order of the runs
// matters, since it settles ties and which combination is named as the first slack one.
std::string exact_text(double x) {
    char figure[model::exact_room];
    return std::string(figure, model::exact(x, figure));
}

std::string point_text(const Model& model, int i) {
    return "(" + exact_text(model.coord_x(i)) + ", " + exact_text(model.coord_y(i)) + ", " +
           exact_text(model.coord_z(i)) + ")";
}

// Throws model::DataError, at the line of name (the folder's input.txt) where the folder's net
// first differs from the model's: the counts, then node by node, element by element, and the
// fixed directions node by node. An entry no line names is told at its section's count.
void require_same_net(const Model& model, const Model& folder, const reader::Sources& lines,
                      const std::string& name) {
    // This lambda always throws, so the returns after its calls are not reached. The support case
    // relies on that: its second call stands after the if without an else.
    const auto differs = [&name](long long line, const std::string& what) {
        throw DataError(name + ":" + std::to_string(line) + ": " + what +
                        " (the folder holds another net than input.txt)");
    };
    // A line number of 0 or below means that no line of the folder's file names the entry, and the
    // line of the section's count is told instead.
    const auto line_or = [](long long line, long long otherwise) {
        return line > 0 ? line : otherwise;
    };
    // The net and its supports: what the envelope's tables are laid out by.
    const model::Difference d = model::first_difference(model, folder, {});
    const int i = d.index;
    switch (d.part) {
        case model::Part::none:
            return;
        case model::Part::node_count:
            differs(lines.nodes.count, std::to_string(folder.node_count) +
                                           " nodes, input.txt has " +
                                           std::to_string(model.node_count));
            return;
        case model::Part::element_count:
            differs(lines.elements.count, std::to_string(folder.element_count) +
                                              " elements, input.txt has " +
                                              std::to_string(model.element_count));
            return;
        case model::Part::node:
            differs(line_or(lines.node_lines(i), lines.nodes.count),
                    "node " + std::to_string(i) + " at " + point_text(folder, i) +
                        ", input.txt puts it at " + point_text(model, i));
            return;
        case model::Part::element: {
            const NLP::Fixed<int, 2>& ends = folder.elements(i).end_nodes;
            const NLP::Fixed<int, 2>& given = model.elements(i).end_nodes;
            differs(line_or(lines.element_lines(i), lines.elements.count),
                    "element " + std::to_string(i) + " joins nodes " + std::to_string(ends(1)) +
                        " and " + std::to_string(ends(2)) + ", in input.txt nodes " +
                        std::to_string(given(1)) + " and " + std::to_string(given(2)));
            return;
        }
        case model::Part::support: {
            const int k = d.direction;
            // Directions run from 1 to 3, so direction 2 picks Y.
            const std::string along = std::string(" along ") + "XYZ"[k - 1];
            // A direction fixed only in the folder may have a line of its own to point to. One
            // fixed only in the model has none in the folder's file, hence the count's line below.
            if (folder.supported(i, k))
                differs(line_or(lines.support_lines(i, k), lines.supports.count),
                        "node " + std::to_string(i) + " is fixed" + along +
                            ", input.txt leaves it free");
            differs(lines.supports.count,
                    "node " + std::to_string(i) + " is free" + along + ", input.txt fixes it");
            return;
        }
        default:
            return;  // parts the comparison was not asked for
    }
}

// Of equal values the earlier combination keeps its place; a value that is not a number takes
// it and keeps it, as nothing is known of the member's worst case from then on. Returns whether
// the combination now governs.
bool largest(results::Governing& so_far, double x, int combination, bool first) {
    // Values 5, 7, 7 from combinations 1, 2, 3 leave 7 with combination 2. A NaN from combination
    // 4 then replaces it, and a 9 from combination 5 is refused because the value held is already
    // NaN.
    if (!(first || (!std::isnan(so_far.value) && (std::isnan(x) || x > so_far.value))))
        return false;
    so_far = results::Governing{x, combination};
    return true;
}

bool smallest(results::Governing& so_far, double x, int combination, bool first) {
    // The mirror of largest, with the same handling of ties and NaN; only the comparison is
    // turned.
    if (!(first || (!std::isnan(so_far.value) && (std::isnan(x) || x < so_far.value))))
        return false;
    so_far = results::Governing{x, combination};
    return true;
}

// All three components are taken from one report, so they act together and can be shown beside a
// governing value.
results::Reactions reactions_of(const results::Report& report, int node) {
    results::Reactions force;
    for (int k = 1; k <= 3; ++k) force(k) = report.reaction(node, k);
    return force;
}

// Weighs the report of one combination (of the folder's net) against the envelope so far.
void weigh(results::Envelope& envelope, const Model& net, const results::Report& report,
           int combination, bool first) {
    for (int e = 1; e <= net.element_count; ++e) {
        results::ElementEnvelope& element = envelope.elements(e);
        const double n = report.axial_load(e);
        largest(element.largest, n, combination, first);
        smallest(element.smallest, n, combination, first);
        if (is_slack(net, report, e)) {
            // Set only while the count is still 0, so it names the first slack combination in the
            // order given, which need not be the lowest number.
            if (element.slack_count == 0) element.first_slack = combination;
            ++element.slack_count;
        }
    }
    for (int i = 1; i <= net.node_count; ++i) {
        results::NodeEnvelope& node = envelope.nodes(i);
        largest(node.displacement, displacement_length(report, i), combination, first);
        largest(node.largest_z, report.displ_z(i), combination, first);
        smallest(node.smallest_z, report.displ_z(i), combination, first);
    }
    for (results::SupportEnvelope& support : envelope.supports) {
        const double force = report.reaction(support.node, support.direction);
        // The full reaction is replaced only when this direction's value is, so with_largest
        // belongs to the same combination as largest. The same holds for the smallest below.
        if (largest(support.largest, force, combination, first))
            support.with_largest = reactions_of(report, support.node);
        if (smallest(support.smallest, force, combination, first))
            support.with_smallest = reactions_of(report, support.node);
    }
    // Every supported node once, in the order of the nodes.
    for (std::size_t at = 0; at < envelope.supports.size(); ++at) {
        const int node = envelope.supports[at].node;
        // Supports are listed by node and then by direction, so entries of one node are neighbours
        // and a look at the previous one is enough. A node fixed along X and Z has two supports
        // but gets one row per combination.
        if (at > 0 && envelope.supports[at - 1].node == node) continue;
        envelope.reactions.push_back(
            results::NodeReactions{combination, node, reactions_of(report, node)});
    }
}

}  // namespace

// Weighs the utilisation of one combination's elements against the envelope so far.
void weigh_design(results::Envelope& envelope, const Model& net, const model::Design& design,
                  const results::Report& report, int combination, bool first) {
    // The checks are indexed from 0 and the envelope's elements from 1, hence e - 1 below. A
    // pushing cable has a negative utilisation, so it doesn't displace a positive one.
    const std::vector<Check> found = checks(net, design, report);
    for (int e = 1; e <= net.element_count; ++e)
        largest(envelope.elements(e).utilisation,
                found[static_cast<std::size_t>(e - 1)].utilisation, combination, first);
}

results::Envelope gather(const Model& model, const std::vector<Solved>& runs,
                         const FolderCheck& check, const StatusCheck& checked,
                         const model::Design& design, const Seen& seen) {
    // Past this point there is at least one run, so the initial values of the envelope are
    // replaced by real ones.
    if (runs.empty()) throw DataError("the envelope has no solved combination to gather");
    results::Envelope envelope;
    envelope.elements = NLP::Array<results::ElementEnvelope>(model.element_count);
    envelope.nodes = NLP::Array<results::NodeEnvelope>(model.node_count);
    // The order of these loops, node outside and direction inside, is what weigh depends on to
    // find each supported node once.
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (model.supported(i, k))
                envelope.supports.push_back(results::SupportEnvelope{i, k, {}, {}, {}, {}});

    bool first = true;
    for (const Solved& run : runs) {
        // A slash is added only where one is lacking, and an empty folder stays empty, so that its
        // files are looked for in the working directory rather than at the root.
        const std::string folder =
            run.folder.empty() || run.folder.back() == '/' ? run.folder : run.folder + "/";
        const std::string input = folder + model::input_name;
        const std::string output = folder + model::report_name;

        Model net;
        reader::Sources lines;
        // The lines at which the entries stand are gathered as well, for the messages of
        // require_same_net.
        reader::read_checked_model(net, input, &lines);
        // The caller's check comes before the comparison of the nets, so it may be given a net
        // that differs from the model's.
        if (check) check(run, net);
        require_same_net(model, net, lines, input);
        results::Report report = results::readback(reader::open(output.c_str()).get(), output, net);
        results::RunStatusRead status = read_status(report, net, folder);
        if (checked) checked(run, status);

        results::Combined combined;
        combined.number = run.number;
        combined.title = run.title;
        // Whether the run was optimal is asked only where its status is known.
        combined.ended = !status.known    ? results::EndedAs::unknown
                         : status.optimal ? results::EndedAs::optimal
                                          : results::EndedAs::not_optimal;
        combined.minor_iterations = report.minor_iterations;
        combined.tension_only = ran_tension_only(status);
        combined.unknown = status.unknown;
        // Counts elements with an axial load strictly below 0 whose material is not marked bar;
        // this needs no design data.
        for (int e = 1; e <= net.element_count; ++e)
            if (report.axial_load(e) < 0.0 && !net.materials(net.elements(e).material).bar)
                ++combined.cables_pushing;
        // Once one combination ran tension-only, the whole envelope stays marked so.
        envelope.tension_only = envelope.tension_only || combined.tension_only;
        weigh(envelope, net, report, run.number, first);
        if (design.given) weigh_design(envelope, net, design, report, run.number, first);
        envelope.combinations.push_back(combined);
        // Cleared only after both weighings, since each needs it to replace the initial values in
        // the first run.
        first = false;
        // Called last, when the combination is already part of the envelope.
        if (seen) seen(run, net, report, status);
    }
    if (design.given) {
        envelope.designed = true;
        envelope.design = design.source;
        // The weighing left these elements NaN under the number of the first run, as NaN keeps its
        // place. If that run is number 3, the entry goes from NaN by 3 to NaN by 0, so no
        // combination is named as governing.
        for (int e = 1; e <= model.element_count; ++e)
            if (design.materials(model.elements(e).material).as == model::Designed::none)
                envelope.elements(e).utilisation = results::Governing{std::nan(""), 0};
    }
    return envelope;
}

// An unknown ending counts as not optimal. An envelope without combinations would give true, but
// gather throws before it returns one.
bool all_optimal(const results::Envelope& envelope) {
    for (const results::Combined& combined : envelope.combinations)
        if (combined.ended != results::EndedAs::optimal) return false;
    return true;
}

}  // namespace post
