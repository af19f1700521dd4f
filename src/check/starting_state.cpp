#include "check/starting_state.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "check/eigen.hpp"
#include "check/mechanism.hpp"
#include "check/wording.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/law.hpp"
#include "mechanics/rounding.hpp"
#include "model/vertex.hpp"
#include "nlp/rounding.hpp"

namespace check {

using model::Element;
using model::Material;
using model::vertex;

namespace {

// "material 2 on line 12": where a finding about an element sends the reader to change its type.
std::string material_at(const Sources& sources, int m) {
    const std::string name = "material " + std::to_string(m);
    const long long line = sources.material_lines(m);
    return line != 0 ? name + " on line " + number(line) : name;
}

}  // namespace

// The elements after start: those with a sound starting state, the others reported. Unsound:
// coincident ends (no length, no direction), a rest length of zero or less, a load or rate
// that is not a number; counting them in a node's stiffness would only hide or invent it.
// Compression is a fault in a cable, which a tension-only run lets go slack, and none in a
// bar, which pushes.
Starting elements(std::vector<Finding>& out, const Model& model, const Sources& sources) {
    const std::size_t size = static_cast<std::size_t>(std::max(model.element_count, 0)) + 1;
    Starting result{std::vector<bool>(size), std::vector<double>(size, 0.0)};
    mechanics::EndForces end_forces;
    for (int e = 1; e <= model.element_count; ++e) {
        const Element& element = model.elements(e);
        const Material& material = model.materials(element.material);
        const std::string name = "element " + std::to_string(e);
        const long long line = at(sources.element_lines, e, sources.elements);
        const long long state_line = sources.state_lines(e) != 0 ? sources.state_lines(e) : line;
        const double length = element.initial_length;
        if (!(length > 0.0)) {
            const int a = element.end_nodes(1);
            const int b = element.end_nodes(2);
            warn(out, line,
                 a == b ? name + " joins node " + std::to_string(a) + " to itself"
                        : name + ": its end nodes " + std::to_string(a) + " and " +
                              std::to_string(b) + " coincide");
            continue;
        }
        if (element.state == 1 && !(mechanics::rest_length(1, length, element.cut) > 0.0)) {
            warn(out, state_line,
                 name + " is cut by " + number(element.cut) + ", not less than its length " +
                     number(length) + ": its rest length is zero or negative");
            continue;
        }
        const mechanics::ElementResponse response =
            mechanics::cableobj(model, element, model.variables, end_forces);
        const double load = response.axial_load;
        if (element.state == 1) {
            // The cut's elastic strain, as the law gives it with the ends unmoved.
            const double strain = mechanics::cut_strain(length, element.cut);
            if (strain > 0.01) {
                warn(out, state_line,
                     name + " is cut by " + number(element.cut) + " of its length " +
                         number(length) + ": that is an elastic strain of " +
                         number(100.0 * strain) + " %, implausible for a " +
                         (material.bar ? "bar" : "cable") +
                         " (above 1 %), and a starting tension of " +
                         number((strain * material.modulus) * material.area));
            }
        }
        if (load < 0.0) {
            std::string why = "the prescribed displacements shorten it";
            if (element.state == 1 && element.cut < 0.0)
                why = "its cut " + number(element.cut) + " lengthens it";
            if (element.state == 2 && element.cut < 0.0)
                why = "its prescribed stress " + number(element.cut) + " is negative";
            const long long where = element.state == 0 ? line : state_line;
            const std::string compression =
                " starts in compression (axial load " + number(load) + "): " + why;
            if (material.bar) {
                note(out, where,
                     name + ", a bar of " + material_at(sources, element.material) + "," +
                         compression);
            } else {
                // cablenet-form refuses such a cable outright, and a tension-only run lets one
                // in state 0 or 1 go slack: the mark of a bar is what either needs to let it push.
                warn(out, where,
                     name + compression +
                         "; a member meant to push needs the word bar on its material's line (" +
                         material_at(sources, element.material) + ")");
            }
            // A cable that cannot push carries nothing there instead, until the net takes up
            // the difference between its rest length and its chord.
            if (element.state != 2 && !material.bar) {
                const double rest = mechanics::rest_length(element.state, length, element.cut);
                const double chord = length * (1.0 + response.strain);
                note(out, where,
                     name + ", a cable, starts slack under cablenet --tension-only: its chord is " +
                         number(rest - chord) +
                         " shorter than its rest length, and it carries nothing until the net "
                         "stretches it that much");
            }
        }
        result.load[static_cast<std::size_t>(e)] = load;
        result.sound[static_cast<std::size_t>(e)] =
            std::isfinite(load) && std::isfinite(mechanics::axial_stiffness(model, element));
    }
    return result;
}

// A material marked bar whose elements all start in tension: a bar that never pushes there,
// more likely a cable marked by mistake, which a tension-only run would let go slack. Only
// over the elements of a sound starting state; a material with another is left alone.
void idle_bars(std::vector<Finding>& out, const Model& model, const Sources& sources,
               const Starting& starting) {
    std::vector<std::vector<int>> users(static_cast<std::size_t>(model.materials.length()) + 1);
    std::vector<bool> pulled(users.size(), true);
    for (int e = 1; e <= model.element_count; ++e) {
        const std::size_t m = static_cast<std::size_t>(model.elements(e).material);
        users[m].push_back(e);
        const std::size_t i = static_cast<std::size_t>(e);
        pulled[m] = pulled[m] && starting.sound[i] && starting.load[i] > 0.0;
    }
    for (int m = 1; m <= model.materials.length(); ++m) {
        const std::size_t i = static_cast<std::size_t>(m);
        const long long line = sources.material_lines(m);
        if (line == 0 || !model.materials(m).bar || users[i].empty() || !pulled[i]) continue;
        const std::vector<int>& list = users[i];
        warn(out, line,
             "material " + std::to_string(m) + " is marked bar, but " +
                 (list.size() > 1 ? "every one of " : "") + named("element", list) +
                 (list.size() > 1 ? ", which use it, starts" : ", which uses it, starts") +
                 " in tension: a bar that never pushes is probably a cable marked by mistake "
                 "(under cablenet --tension-only a bar pushes where a cable would go slack)");
    }
}

namespace {

// A motion of the net without stiffness at the start, of one node or of several together: told
// once the loads after the pretension has spread say how the run will fare.
struct Slack {
    long long line;
    std::string text;             // what has no stiffness, up to how the run fares
    int node = 0;                 // the node, for one node alone; 0 for several
    std::vector<int> nodes;       // those that move
    std::vector<Motion> motions;  // orthonormal over the free directions
    double scale = 0.0;           // the stiffness it is measured against
    std::size_t part = 0;         // the part of the net it lies in
};

// The directions of a node without stiffness against a motion of it alone: an eigenvalue of the
// node's free block at most 1e-12 of the largest in size. The entries are sums of terms as large
// as the largest stiffness, and their rounding leaves eigenvalues of about 1e-16 of it where the
// exact value is zero; the smallest real stiffness, the tension over the length across a
// pretensioned cable, is its elastic strain (1e-6 to 1e-2) times the axial one. 1e-12 lies well
// between the two.
void single(std::vector<Slack>& out, const Model& model, const Sources& sources,
            const std::vector<std::vector<int>>& touching, const std::vector<bool>& sound) {
    for (int i = 1; i <= model.node_count; ++i) {
        const std::vector<int>& all = touching[static_cast<std::size_t>(i)];
        if (all.empty()) continue;  // joined to nothing: reported as such
        Fixed<bool, 3> free{};
        for (int k = 1; k <= 3; ++k) free(k) = !model.supported(i, k);
        if (!any(free)) continue;
        std::vector<int> held;
        for (const int e : all)
            if (sound[static_cast<std::size_t>(e)]) held.push_back(e);
        const Spectrum s = spectrum(tangent(model, i, held), free);
        double largest = 0.0;
        bool finite = true;
        for (int j = 1; j <= s.size; ++j) {
            finite = finite && std::isfinite(s.values(j));
            largest = std::max(largest, std::fabs(s.values(j)));
        }
        if (!finite) continue;
        Slack slack;
        std::vector<Fixed<double, 3>> slack_directions;
        for (int j = 1; j <= s.size; ++j) {
            if (std::fabs(s.values(j)) > 1e-12 * largest) continue;
            slack_directions.push_back(s.vectors(j));
            slack.motions.push_back(Motion{Shift{i, s.vectors(j)}});
        }
        if (slack.motions.empty()) continue;
        slack.line = at(sources.node_lines, i, sources.nodes);
        slack.text = "node " + std::to_string(i) + " has no stiffness " +
                     span(slack_directions, false) + " in the starting geometry";
        slack.node = i;
        slack.nodes = {i};
        slack.scale = largest;
        out.push_back(std::move(slack));
    }
}

// The nodes of a part that its mechanisms move (a hundredth of the largest motion and more:
// 1e-4 in the squares summed over the motions, which no choice of their basis changes), in
// groups joined through the part's chords: each group a mechanism of its own, with the motions
// restricted to it.
std::vector<Slack> groups(const Sources& sources, const std::vector<int>& nodes,
                          const std::vector<Chord>& chords, const Modes& found) {
    std::vector<double> weight(nodes.size(), 0.0);
    for (const Motion& motion : found.motions)
        for (std::size_t p = 0; p < motion.size(); ++p)
            for (int k = 1; k <= 3; ++k) weight[p] = weight[p] + motion[p].by(k) * motion[p].by(k);
    double heaviest = 0.0;
    for (const double w : weight) heaviest = std::max(heaviest, w);
    std::vector<int> group(nodes.size(), -1);  // the group of a moving node, by its root
    const auto position = [&](int node) {
        return static_cast<std::size_t>(std::lower_bound(nodes.begin(), nodes.end(), node) -
                                        nodes.begin());
    };
    std::vector<std::size_t> parent(nodes.size());
    for (std::size_t p = 0; p < nodes.size(); ++p) parent[p] = p;
    const auto root = [&](std::size_t p) {
        while (parent[p] != p) p = parent[p] = parent[parent[p]];
        return p;
    };
    const auto moves = [&](std::size_t p) { return weight[p] > 1e-4 * heaviest; };
    for (const Chord& c : chords) {
        const std::size_t a = position(c.a);
        const std::size_t b = position(c.b);
        if (!moves(a) || !moves(b)) continue;
        const std::size_t ra = root(a);
        const std::size_t rb = root(b);
        if (ra != rb) parent[std::max(ra, rb)] = std::min(ra, rb);
    }
    std::vector<Slack> result;
    for (std::size_t p = 0; p < nodes.size(); ++p) {
        if (!moves(p)) continue;
        const std::size_t r = root(p);
        if (group[r] < 0) {
            group[r] = static_cast<int>(result.size());
            result.emplace_back();
        }
        result[static_cast<std::size_t>(group[r])].nodes.push_back(nodes[p]);
    }
    for (Slack& slack : result) {
        // The motions on the group's nodes only, made orthonormal again.
        std::vector<std::vector<double>> restricted;
        for (const Motion& motion : found.motions) {
            std::vector<double> v;
            for (const int node : slack.nodes)
                for (int k = 1; k <= 3; ++k) v.push_back(motion[position(node)].by(k));
            restricted.push_back(std::move(v));
        }
        for (const std::vector<double>& v : orthonormal(std::move(restricted))) {
            Motion motion;
            for (std::size_t g = 0; g < slack.nodes.size(); ++g)
                motion.push_back(
                    Shift{slack.nodes[g], Fixed<double, 3>{v[3 * g], v[3 * g + 1], v[3 * g + 2]}});
            slack.motions.push_back(std::move(motion));
        }
        const bool several = slack.nodes.size() > 1;
        slack.line = at(sources.node_lines, slack.nodes.front(), sources.nodes);
        slack.text = named("node", slack.nodes, kHandful) +
                     (several ? " can move together" : " can move") +
                     " with no stiffness in the starting geometry (" + (several ? "their" : "its") +
                     " elements turn without stretching)";
        slack.scale = found.largest;
    }
    return result;
}

// A node that stays in every free motion of a part, at another place than the first that
// stays: with it, the line the part can only turn about, as a hinge. 0 when there is none.
int hinge(const Model& model, const Rigid& rigid) {
    if (rigid.still.size() < 2) return 0;
    const Fixed<double, 3> here = vertex(model, rigid.still.front());
    for (const int node : rigid.still) {
        const Fixed<double, 3> there = vertex(model, node);
        if (there(1) != here(1) || there(2) != here(2) || there(3) != here(3)) return node;
    }
    return 0;
}

// "nodes 2 and 3 can swing together about node 1 with no force: ...": what a part not held can
// do, by the nodes that move.
std::string loose(const Rigid& rigid, const std::vector<int>& nodes, bool whole) {
    std::vector<int> moving;
    std::set_difference(nodes.begin(), nodes.end(), rigid.still.begin(), rigid.still.end(),
                        std::back_inserter(moving));
    const std::string together = moving.size() > 1 ? " together" : "";
    std::string motion;
    if (rigid.fixed == 0) {
        motion = "move and turn" + together + " as one body";
    } else if (!rigid.still.empty()) {
        // Turns only, about the one point that stays.
        motion = "swing" + together + " about node " + std::to_string(rigid.still.front());
    } else {
        if (!rigid.along.empty()) motion = "move" + together + " " + span(rigid.along, false);
        if (!rigid.about.empty())
            motion +=
                (motion.empty() ? "turn" + together + " " : " and turn ") + span(rigid.about, true);
    }
    const std::string their = moving.size() > 1 ? "their" : "its";
    const std::string why = rigid.fixed != 0
                                ? "the supports of " + their + " part of the net do not stop it"
                            : whole ? std::string("the net has no support")
                                    : their + " part of the net has no support";
    return named("node", moving, kHandful) + " can " + motion + " with no force: " + why;
}

// A part of more free directions than this is not searched for mechanisms of several nodes:
// the dense eigen-analysis takes about 4/3 n^3 operations and n^2 numbers.
constexpr int kDenseLimit = 2000;

}  // namespace

// The motions without stiffness at the start: of single nodes, of parts as rigid bodies (told
// here: the pretension never holds them), and of several nodes together (a dense eigen-analysis
// of each part up to kDenseLimit free directions). Then how the run will fare where the net is
// a mechanism: the starting loads are let spread along the elements (settled), and a motion
// that the spread loads stiffen is a note, one that stays without stiffness a warning. A
// stiffness of 1e-9 of the largest counts: well above what an estimate of the spread leaves
// where nothing spreads, well below a real pretension.
void mechanisms(std::vector<Finding>& out, const Model& model, const Sources& sources,
                const std::vector<std::vector<int>>& touching, const std::vector<bool>& sound) {
    std::vector<Chord> chords;
    std::vector<int> chord_of(static_cast<std::size_t>(std::max(model.element_count, 0)) + 1, -1);
    for (int e = 1; e <= model.element_count; ++e) {
        if (!sound[static_cast<std::size_t>(e)]) continue;
        chord_of[static_cast<std::size_t>(e)] = static_cast<int>(chords.size());
        chords.push_back(starting_chord(model, e));
    }
    std::vector<Slack> slacks;
    single(slacks, model, sources, touching, sound);

    const std::vector<std::vector<int>> all = parts(model.node_count, chords);
    // Nodes of no part (their elements all unsound) are of part all.size().
    std::vector<std::size_t> part_of(static_cast<std::size_t>(std::max(model.node_count, 0)) + 1,
                                     all.size());
    for (std::size_t p = 0; p < all.size(); ++p)
        for (const int node : all[p]) part_of[static_cast<std::size_t>(node)] = p;
    for (Slack& slack : slacks) slack.part = part_of[static_cast<std::size_t>(slack.node)];
    std::vector<std::vector<Chord>> part_chords(all.size());
    std::vector<std::vector<int>> part_indices(all.size());
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const std::size_t p = part_of[static_cast<std::size_t>(chords[c].a)];
        part_chords[p].push_back(chords[c]);
        part_indices[p].push_back(static_cast<int>(c));
    }
    const std::size_t singles = slacks.size();
    bool supported = false;  // anywhere in the net
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) supported = supported || model.supported(i, k);
    for (std::size_t p = 0; p < all.size(); ++p) {
        const std::vector<int>& nodes = all[p];
        // A part that can only turn about a line through two nodes that stay (a plane cable
        // hung between two supports) swings like a pendulum: its tension resists the turn as
        // soon as it moves, its loads hold it. Only the stiffness says whether anything
        // resists it at the start: it is left to the search below.
        const Rigid body = rigid(model, nodes);
        const bool whole = all.size() == 1 && !supported;
        const bool swings = !body.motions.empty() && hinge(model, body) == 0;
        if (swings) {
            // At the first node that moves; for a net without any support, where they go.
            int moving = 0;
            for (const int node : nodes)
                if (moving == 0 && !std::binary_search(body.still.begin(), body.still.end(), node))
                    moving = node;
            const long long line = body.fixed == 0 && whole
                                       ? sources.supports.count
                                       : at(sources.node_lines, moving, sources.nodes);
            warn(out, line, loose(body, nodes, whole));
        }
        int size = 0;
        for (const int node : nodes)
            for (int k = 1; k <= 3; ++k) size = size + (!model.supported(node, k));
        if (size > kDenseLimit) {
            note(out, at(sources.node_lines, nodes.front(), sources.nodes),
                 named("node", nodes, kHandful) + " form a part of " + std::to_string(size) +
                     " free degrees of freedom, too many for the search for mechanisms of "
                     "several nodes (at most " +
                     std::to_string(kDenseLimit) +
                     "): only single nodes and the part as a rigid body were looked at");
            continue;
        }
        std::vector<Motion> known;
        if (swings) known = body.motions;
        for (std::size_t s = 0; s < singles; ++s)
            if (slacks[s].part == p)
                for (const Motion& motion : slacks[s].motions) known.push_back(motion);
        const Modes found = modes(model, nodes, part_chords[p], known);
        if (!found.found || found.motions.empty()) continue;
        for (Slack& slack : groups(sources, nodes, part_chords[p], found)) {
            if (slack.motions.empty()) continue;
            slack.part = p;
            slacks.push_back(std::move(slack));
        }
    }
    if (slacks.empty()) return;

    bool pretension = false;
    for (const Chord& c : chords) pretension = pretension || c.load > 0.0;
    std::vector<double> spread;
    if (pretension) {
        // At most about 2e8 element visits.
        const long long steps = std::min<long long>(
            2LL * model.variable_count + 10,
            std::max<long long>(200, 200000000LL / static_cast<long long>(chords.size() + 1)));
        spread = settled(model, chords, static_cast<int>(steps));
    }
    for (const Slack& slack : slacks) {
        const std::string them = slack.nodes.size() > 1 ? "them" : "it";
        const std::string mechanism =
            ": the net is a mechanism there until the loads move it, which can cost many "
            "iterations or end the run \"NOT Optimal\"";
        if (!pretension) {
            warn(out, slack.line,
                 slack.text + ", and the net has no pretension to stiffen " + them + mechanism);
            continue;
        }
        // The stiffness against the motions once the loads have spread: of the node alone, or
        // of the part's chords.
        std::vector<Chord> near;
        std::vector<double> loads;
        if (slack.node != 0) {
            for (const int e : touching[static_cast<std::size_t>(slack.node)]) {
                const int c = chord_of[static_cast<std::size_t>(e)];
                if (c < 0) continue;
                near.push_back(chords[static_cast<std::size_t>(c)]);
                loads.push_back(spread[static_cast<std::size_t>(c)]);
            }
        } else {
            near = part_chords[slack.part];
            for (const int c : part_indices[slack.part])
                loads.push_back(spread[static_cast<std::size_t>(c)]);
        }
        const Small stiffness = jacobi(between(model, near, loads, slack.motions));
        const bool stiff =
            !stiffness.values.empty() && stiffness.values.front() > 1e-9 * slack.scale;
        if (!stiff) {
            warn(
                out, slack.line,
                slack.text + ", nor once the pretension has spread along the elements" + mechanism);
            continue;
        }
        // The smallest spread tension among the elements of the nodes: what holds them.
        double least = 0.0;
        for (std::size_t c = 0; c < near.size(); ++c) {
            const bool ends =
                std::binary_search(slack.nodes.begin(), slack.nodes.end(), near[c].a) ||
                std::binary_search(slack.nodes.begin(), slack.nodes.end(), near[c].b);
            if (ends && loads[c] > 0.0 && (least == 0.0 || loads[c] < least)) least = loads[c];
        }
        std::string tension;
        if (least > 0.0) {
            char digits[32];
            const auto result =
                std::to_chars(digits, digits + sizeof digits, least, std::chars_format::general, 3);
            tension = " (a tension of about " + std::string(digits, result.ptr) + ")";
        }
        note(out, slack.line,
             slack.text + ", but the pretension spreads to " + them +
                 " as the net moves along its elements" + tension + " and stiffens " + them +
                 " there: the run should fare as usual");
    }
}

// An allowable residue of the order of the loads lets cablenet call a net "Optimal" that has
// not carried them: a cable that went slack under its own weight passes the test untouched.
// Without a force scale the residue is relative to the starting out-of-balance force, which
// the pretension can make far larger than the loads.
void residue(std::vector<Finding>& out, const Model& model, const Sources& sources) {
    double largest = 0.0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (!model.supported(i, k)) largest = std::max(largest, std::fabs(model.load(i, k)));
    const std::string reference = model.force_scale > 0.0
                                      ? "force scale " + number(model.force_scale)
                                      : "the largest starting out-of-balance force, as the force "
                                        "scale is 0";
    const std::string allowable = "the allowable residue " + number(model.allowable_residue) +
                                  " (tolerance factor " + number(model.tolerance_factor) + " x " +
                                  reference + ")";
    if (largest > 0.0 && model.allowable_residue > 0.1 * largest)
        warn(out, sources.parameters.count,
             allowable + " exceeds a tenth of the largest load on a free direction (" +
                 number(largest) +
                 "): cablenet may end \"Optimal\" short of carrying the loads; give a force "
                 "scale of the order of the loads");
    // Each out-of-balance force is a sum of loads and element forces, resolved to the last bits
    // of the largest such sum: a residue below that is out of reach of every step.
    const double rounding = mechanics::force_rounding(model, model.variables);
    if (model.allowable_residue > 0.0 && model.allowable_residue < rounding)
        warn(out, sources.parameters.count,
             allowable + " is below the rounding of the starting forces, about " +
                 number(rounding) + " (the last bits of the largest sum of loads and pretension " +
                 "at a free direction, " + number(rounding / DBL_EPSILON) +
                 "): no step can bring every out-of-balance force within it, so cablenet will "
                 "not end \"Optimal\" but run to its iteration limit or end in \"Line Search "
                 "Failure\" (under an option it stops \"NOT Optimal\" as soon as no step "
                 "lowers the forces); give a tolerance factor of " +
                 number(mechanics::tolerance_factor_for(model, NLP::Rounding::reach * rounding)) +
                 " or more" +
                 (model.force_scale > 0.0 ? "" : ", or a force scale of the order of the loads"));
}

}  // namespace check
