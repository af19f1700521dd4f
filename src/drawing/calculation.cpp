// The governing values of a run and its balance, worked from its files as read.
#include "drawing/calculation.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "drawing/svg_text.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "model/errors.hpp"
#include "post/summary.hpp"
#include "results/envelope_file.hpp"

namespace drawing {

namespace {

using model::Model;

// The value of an extreme for which nothing was weighed; weighed() pairs it with the number 0,
// which tells it from a NaN that a real element or node gave.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Weighs x of element or node at against the extreme so far, as Extreme takes them.
void larger(Extreme& so_far, double x, int at) {
    // The first value is taken whatever it is. After that a NaN beats every number and nothing
    // replaces it, so a broken result shows instead of being passed over: 3 at 1, NaN at 2 and 5
    // at 3 leave NaN at 2. Equal values keep the one met first.
    if (so_far.at == 0 || (!std::isnan(so_far.value) && (std::isnan(x) || x > so_far.value)))
        so_far = Extreme{x, at};
}

// As larger(), but for the least value; a NaN wins here too, so both extremes show it.
void smaller(Extreme& so_far, double x, int at) {
    if (so_far.at == 0 || (!std::isnan(so_far.value) && (std::isnan(x) || x < so_far.value)))
        so_far = Extreme{x, at};
}

// Where none was weighed, NaN of 0.
Extreme weighed(const Extreme& e) { return e.at == 0 ? Extreme{kNaN, 0} : e; }

// given is tested first, so the design's materials are read only when there is a design.
bool designed(const model::Design& design, int material) {
    return design.given && design.materials(material).as != model::Designed::none;
}

}  // namespace

// Sums on every node the applied load, the weight of its elements and their pulls, and returns the
// largest remainder along a free direction. Loads and weights come from the net, while the
// directions of the pulls come from the report's coordinates.
Balance balance(const Model& net, const results::Report& report) {
    const int n = net.node_count;
    model::NodeTable<double> force(n);
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= 3; ++k) force(i, k) = 0.0 + net.load(i, k);
    for (int e = 1; e <= net.element_count; ++e) {
        const model::Element& element = net.elements(e);
        const int a = element.end_nodes(1);
        const int b = element.end_nodes(2);
        // The weight is taken over the element's length in the net's coordinates, not in the
        // report's, and the same share acts downwards, against Z, on both ends.
        const double share = mechanics::weight_share(
            mechanics::element_length(net.coord_x, net.coord_y, net.coord_z, element),
            net.materials(element.material).weight);
        force(a, 3) = force(a, 3) - share;
        force(b, 3) = force(b, 3) - share;
        // From end a to end b, so that a positive axial load, a tension, draws a towards b and b
        // towards a.
        const double d[3] = {report.coord_x(b) - report.coord_x(a),
                             report.coord_y(b) - report.coord_y(a),
                             report.coord_z(b) - report.coord_z(a)};
        const double length =
            mechanics::element_length(report.coord_x, report.coord_y, report.coord_z, element);
        // An element drawn to no length pulls its ends along no line.
        if (length == 0.0) continue;
        // Dividing by the length once lets the components of d serve as they are. With a load of
        // 10 and d = (3, 0, 4), the length is 5 and the pull 2: a receives (6, 0, 8) and b the
        // opposite.
        const double pull = report.axial_load(e) / length;
        for (int k = 1; k <= 3; ++k) {
            force(a, k) = force(a, k) + pull * d[k - 1];
            force(b, k) = force(b, k) - pull * d[k - 1];
        }
    }
    Balance found;
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= 3; ++k) {
            // Along a supported direction the support takes up what is left, so it is no lack of
            // balance.
            if (net.supported(i, k)) continue;
            const double r = std::fabs(force(i, k));
            // The same rule as in larger(): the first is taken, a NaN wins and stays. With no free
            // direction at all, found is returned as it was made.
            if (found.node == 0 || (!std::isnan(found.force) && (std::isnan(r) || r > found.force)))
                found = Balance{r, i, k};
        }
    return found;
}

// Takes net, report and pressures by value and moves them into the outcome at the very end, so
// everything worked from them has to come before those moves.
Outcome outcome(Model net, results::Report report, results::PressuresRead pressures,
                const model::Design& design) {
    Outcome out;
    out.minor_iterations = report.minor_iterations;
    out.allowable_residue = report.allowable_residue;
    out.status = report.run;
    out.balance = balance(net, report);
    // The checks are counted from 0 and the utilisations from 1, hence e - 1. Without a design the
    // utilisation vector is left as it was made and must not be read by element.
    if (design.given) {
        out.checks = post::checks(net, design, report);
        out.utilisation = NLP::Vector(net.element_count);
        for (int e = 1; e <= net.element_count; ++e)
            out.utilisation(e) = out.checks[static_cast<std::size_t>(e - 1)].utilisation;
    }
    const int materials = net.materials.length();
    // Indexed by material number less one, for all materials, used or not.
    std::vector<MaterialValues> of(static_cast<std::size_t>(materials));
    // Whether a node has been weighed for the material already.
    std::vector<std::vector<bool>> seen(
        static_cast<std::size_t>(materials),
        std::vector<bool>(static_cast<std::size_t>(net.node_count) + 1));
    for (int e = 1; e <= net.element_count; ++e) {
        const model::Element& element = net.elements(e);
        const std::size_t m = static_cast<std::size_t>(element.material - 1);
        MaterialValues& values = of[m];
        ++values.elements;
        larger(values.largest, report.axial_load(e), e);
        smaller(values.smallest, report.axial_load(e), e);
        // designed() is true only with a design given, so the utilisations have been filled by
        // then.
        if (designed(design, element.material)) larger(values.utilisation, out.utilisation(e), e);
        // Only marks the nodes, so that one shared by several elements of a material is weighed
        // once. A node where two materials meet counts for both.
        for (int end = 1; end <= 2; ++end)
            seen[m][static_cast<std::size_t>(element.end_nodes(end))] = true;
    }
    for (int m = 1; m <= materials; ++m) {
        MaterialValues& values = of[static_cast<std::size_t>(m - 1)];
        // A material without elements is left out, so the position in out.materials need not match
        // the material's number; that is why the number is stored.
        if (values.elements == 0) continue;
        values.material = m;
        for (int i = 1; i <= net.node_count; ++i)
            if (seen[static_cast<std::size_t>(m - 1)][static_cast<std::size_t>(i)])
                larger(values.displacement, post::displacement_length(report, i), i);
        // For a material not designed no utilisation was weighed, and it becomes NaN of 0 here.
        values.displacement = weighed(values.displacement);
        values.largest = weighed(values.largest);
        values.smallest = weighed(values.smallest);
        values.utilisation = weighed(values.utilisation);
        out.materials.push_back(values);
    }
    for (int i = 1; i <= net.node_count; ++i) {
        SupportForce support;
        support.node = i;
        bool any = false;
        for (int k = 1; k <= 3; ++k) {
            support.held(k) = net.supported(i, k);
            any = any || support.held(k);
            // All three components are copied, held or not, and are zero where the report has no
            // reactions.
            support.force(k) = report.reaction.created() ? report.reaction(i, k) : 0.0;
        }
        // Nodes free in every direction are no supports and get no entry.
        if (!any) continue;
        const double x = support.force(1), y = support.force(2), z = support.force(3);
        // A reaction of (3, 4, 12) has a resultant of 13.
        support.resultant = std::sqrt(0.0 + x * x + y * y + z * z);
        out.supports.push_back(support);
    }
    // From here on net and report are moved from and hold nothing to rely on.
    out.net = std::move(net);
    out.report = std::move(report);
    out.pressures = std::move(pressures);
    return out;
}

// Gathers the element envelopes by material: each extreme with its element and the combination
// that governs there. Materials without elements are dropped.
std::vector<MaterialEnvelope> material_envelope(const Model& model,
                                                const results::Envelope& envelope) {
    std::vector<MaterialEnvelope> of(static_cast<std::size_t>(model.materials.length()));
    for (int e = 1; e <= model.element_count; ++e) {
        const int m = model.elements(e).material;
        MaterialEnvelope& values = of[static_cast<std::size_t>(m - 1)];
        values.material = m;
        const results::ElementEnvelope& element = envelope.elements(e);
        // The combination must change together with the extreme. Comparing the element numbers is
        // enough to see a change, since each element is weighed once for each extreme and a new
        // one therefore always brings a new number.
        const auto weigh = [e](Extreme& so_far, int& in, const results::Governing& g, bool large) {
            const Extreme before = so_far;
            if (large)
                larger(so_far, g.value, e);
            else
                smaller(so_far, g.value, e);
            if (so_far.at != before.at) in = g.combination;
        };
        weigh(values.largest, values.largest_in, element.largest, true);
        weigh(values.smallest, values.smallest_in, element.smallest, false);
        // An element whose utilisation names combination 0 has none to weigh; weighing it would
        // let a value without a combination govern.
        if (envelope.designed && element.utilisation.combination != 0)
            weigh(values.utilisation, values.utilisation_in, element.utilisation, true);
    }
    std::vector<MaterialEnvelope> found;
    for (MaterialEnvelope& values : of) {
        // The number is set only when an element of the material is met, so 0 means there was
        // none.
        if (values.material == 0) continue;
        values.largest = weighed(values.largest);
        values.smallest = weighed(values.smallest);
        values.utilisation = weighed(values.utilisation);
        found.push_back(values);
    }
    return found;
}

namespace {

// To the figures of envelope.txt: a value worked out (a displacement's length, a utilisation)
// is held there rounded as the report writes its reals.
bool same(const results::Governing& a, const results::Governing& b) {
    // Both the combination and the rounded figure must agree: the same value from another
    // combination counts as a difference.
    return a.combination == b.combination && model::figure(a.value) == model::figure(b.value);
}

// The first value in which the envelope gathered from the folders differs from envelope.txt's,
// in words; "" where none does.
std::string envelope_difference(const results::Envelope& folders, const results::Envelope& file) {
    // Only the number of combinations is compared here; which of them governs is compared with
    // each value below.
    if (folders.combinations.size() != file.combinations.size()) return "its count of combinations";
    // Elements come first, then nodes, then reactions, and the first difference ends the search.
    // Utilisations are compared only where the file's envelope is a designed one.
    for (int e = 1; e <= folders.elements.length(); ++e) {
        const results::ElementEnvelope& a = folders.elements(e);
        const results::ElementEnvelope& b = file.elements(e);
        if (!same(a.largest, b.largest) || !same(a.smallest, b.smallest) ||
            (file.designed && !same(a.utilisation, b.utilisation)))
            return "element " + std::to_string(e);
    }
    for (int i = 1; i <= folders.nodes.length(); ++i) {
        const results::NodeEnvelope& a = folders.nodes(i);
        const results::NodeEnvelope& b = file.nodes(i);
        if (!same(a.displacement, b.displacement) || !same(a.largest_z, b.largest_z) ||
            !same(a.smallest_z, b.smallest_z))
            return "node " + std::to_string(i);
    }
    // Directions count from 1, so 3 picks the Z, as in "the reaction of node 7 along Z".
    for (std::size_t k = 0; k < folders.supports.size(); ++k) {
        const results::SupportEnvelope& a = folders.supports[k];
        const results::SupportEnvelope& b = file.supports[k];
        if (!same(a.largest, b.largest) || !same(a.smallest, b.smallest))
            return "the reaction of node " + std::to_string(a.node) + " along " +
                   "XYZ"[a.direction - 1];
    }
    return "";
}

}  // namespace

// The design is moved into the calculation first, and outcome() reads it from there, as the
// parameter is empty by then.
Calculation run_calculation(Model net, results::Report report, results::PressuresRead pressures,
                            model::Design design) {
    Calculation calculation;
    calculation.design = std::move(design);
    calculation.outcomes.push_back(
        outcome(std::move(net), std::move(report), std::move(pressures), calculation.design));
    return calculation;
}

// Works an outcome for each run that post::gather hands to the callback, and compares the envelope
// gathered on the way with the one read from the file. Where they differ it throws and no
// calculation is returned.
Calculation job_calculation(const Model& model, const std::vector<post::Solved>& runs,
                            const post::FolderCheck& check, const post::StatusCheck& checked,
                            model::Design design, results::Envelope envelope,
                            const std::string& kind) {
    Calculation calculation;
    calculation.job = true;
    calculation.design = std::move(design);
    const results::Envelope folders = post::gather(
        model, runs, check, checked, calculation.design,
        [&](const post::Solved& run, Model& net, results::Report& report,
            results::RunStatusRead& status) {
            const std::string path = run.folder + "/";
            // Has to come before outcome(), which takes the balance from the net as it then stands
            // and moves the net away.
            results::PressuresRead pressures = results::add_pressures_of_run(net, path);
            // The status goes into the report first, because outcome() copies it from there before
            // it moves the report.
            report.run = std::move(status);
            Outcome out = outcome(std::move(net), std::move(report), std::move(pressures),
                                  calculation.design);
            out.number = run.number;
            out.title = run.title;
            out.folder = path;
            out.kind = kind;
            calculation.outcomes.push_back(std::move(out));
        });
    // Compared before envelope is moved below. What the calculation keeps is the file's envelope,
    // with its rounded figures, not the one gathered from the folders.
    const std::string differs = envelope_difference(folders, envelope);
    if (!differs.empty())
        throw model::DataError(std::string(model::envelope_name) + ": " + differs +
                               " is not as the combinations' folders give it now (solved again "
                               "since it was gathered?): gather them again with cablenet "
                               "--envelope");
    calculation.envelope = std::move(envelope);
    return calculation;
}

}  // namespace drawing
