// The library's model and its run: records made the program's model, solved by the program's
// own run, and the report's numbers gathered from it.
#include "app/library.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/job.hpp"
#include "app/run.hpp"
#include "cablenet/cablenet.hpp"
#include "loading/as_run.hpp"
#include "loading/combination.hpp"
#include "mechanics/cable.hpp"
#include "mechanics/panels.hpp"
#include "mechanics/start.hpp"
#include "mechanics/stiffness_matrix.hpp"
#include "model/cases.hpp"
#include "model/errors.hpp"
#include "model/files.hpp"
#include "model/fingerprint.hpp"
#include "model/references.hpp"
#include "model/vertex.hpp"
#include "nlp/arithmetic.hpp"
#include "nlp/cholesky.hpp"
#include "reader/cases.hpp"
#include "reader/input.hpp"
#include "reader/references.hpp"

namespace app {

namespace {

// Tables are counted with size_t but indexed by int in the program's model, so the size goes
// through the checked conversion, with what naming the count.
int count_of(std::size_t size, const char* what) {
    return NLP::checked_narrow(static_cast<long long>(size), what);
}

// "TABLE ENTRY: WHAT VALUE outside LOW..HIGH", as the reader words a number out of its range.
void require_inside(const char* table, std::size_t entry, const char* what, int value, int low,
                    int high) {
    // Entries are counted from 0 in the code and from 1 in the message: entry 4 of the supports
    // with direction 5 gives "support 5: direction 5 outside 1..3".
    if (value >= low && value <= high) return;
    throw NLP::ConstraintError(std::string(table) + " " + std::to_string(entry + 1) + ": " + what +
                               " " + std::to_string(value) + " outside " + std::to_string(low) +
                               ".." + std::to_string(high));
}

}  // namespace

// The file reads straight from the caller's characters, so the text must outlive the File
// returned. The const_cast is only to fit fmemopen's signature: the stream is opened for reading.
reader::File text_file(std::string_view text) {
    // An empty text is a file of no bytes, which fmemopen refuses as a buffer of none.
    std::FILE* file = text.empty() ? std::fopen("/dev/null", "rb")
                                   : ::fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (file == nullptr)
        throw model::UseError(std::string("the model's text cannot be read as a file: ") +
                              std::strerror(errno));
    return reader::File(file);
}

// Builds the solver's model from plain records, in an order that matters: the node count sizes the
// support and load tables and bounds the node numbers checked against it, and references are
// looked at last, when nodes, materials and elements are all in place. The records are indexed
// from 0, the model's arrays from 1.
model::Model program_model(const cablenet::Model& records) {
    model::Model model;
    model.title = records.title;
    // Only records that carry their text have a source to take a fingerprint of; for records built
    // by hand the source stays as the model was made.
    if (!records.text.empty()) model.source = model::fingerprint_of(records.text);
    const cablenet::Parameters& p = records.parameters;
    model.curvature_factor = p.curvature_factor;
    model.line_search_limit = p.line_search_limit;
    model.tolerance_factor = p.tolerance_factor;
    model.force_scale = p.force_scale;
    model.iteration_limit = p.iteration_limit;
    model.memory_size = p.memory_size;

    const int nodes = count_of(records.nodes.size(), "the node count");
    model.node_count = nodes;
    model.coord_x = model::Vector(nodes);
    model.coord_y = model::Vector(nodes);
    model.coord_z = model::Vector(nodes);
    for (int i = 1; i <= nodes; ++i) {
        const cablenet::Node& node = records.nodes[static_cast<std::size_t>(i - 1)];
        model.coord_x(i) = node.x;
        model.coord_y(i) = node.y;
        model.coord_z(i) = node.z;
    }
    const int materials = count_of(records.materials.size(), "the material count");
    model.materials = NLP::Array<model::Material>(materials);
    bool remarked = false;
    for (int m = 1; m <= materials; ++m) {
        const cablenet::Material& material = records.materials[static_cast<std::size_t>(m - 1)];
        model.materials(m) = {material.modulus, material.area, material.weight, material.bar};
        remarked = remarked || !material.remark.empty();
    }
    // Remarks are copied for all materials or for none. One remark among three materials gives
    // three entries, two of them empty, so that an index still finds its own material.
    if (remarked)
        for (const cablenet::Material& material : records.materials)
            model.remarks.push_back(material.remark);
    const int elements = count_of(records.elements.size(), "the element count");
    model.element_count = elements;
    model.elements = NLP::Array<model::Element>(elements);
    for (int e = 1; e <= elements; ++e) {
        const cablenet::Element& given = records.elements[static_cast<std::size_t>(e - 1)];
        // Only the state is checked here; the end nodes and the material are checked further down,
        // once the whole table is filled.
        require_inside("element", static_cast<std::size_t>(e - 1), "state", given.state, 0, 2);
        model::Element& element = model.elements(e);
        element.end_nodes(1) = given.end1;
        element.end_nodes(2) = given.end2;
        element.material = given.material;
        element.state = given.state;
        element.cut = given.cut;
    }
    model.supported = model::NodeTable<bool>(nodes);
    model.prescribed = model::NodeTable<double>(nodes);
    model.load = model::NodeTable<double>(nodes);
    for (std::size_t s = 0; s < records.supports.size(); ++s) {
        const cablenet::Support& support = records.supports[s];
        require_inside("support", s, "direction", support.direction, 1, 3);
        // Checked before the tables are written, since node and direction are used as indices just
        // below.
        require_inside("support", s, "node", support.node, 1, nodes);
        model.prescribed(support.node, support.direction) = support.displacement;
        model.supported(support.node, support.direction) = true;
    }
    for (std::size_t l = 0; l < records.loads.size(); ++l) {
        const cablenet::Load& load = records.loads[l];
        require_inside("load", l, "direction", load.direction, 1, 3);
        require_inside("load", l, "node", load.node, 1, nodes);
        // The force is set, not added: of two loads on the same node and direction the later one
        // holds. The same goes for the displacement of a support given twice.
        model.load(load.node, load.direction) = load.force;
    }
    // The references as the reader checks them, the end nodes of every element before any
    // material, at the element's line where the model keeps its text.
    for (int e = 1; e <= elements; ++e) {
        // The first element with a fault starts a fresh pass over the whole table. If element 2
        // names an unknown material and element 5 an unknown node, the node of element 5 is
        // reported, as the end nodes are gone through first. The text is read again for its lines
        // only in this case, so a sound model does not pay for it.
        if (model::known_references(model, e)) continue;
        const reader::Sources sources = lines(records);
        const auto where = [&sources](int f) {
            const NLP::Array<long long>& at = sources.element_lines;
            // Without the model's text there are no lines, and a partial reading may have fewer
            // than there are elements; the message then goes without a place.
            const long long line = at.created() && f <= at.length() ? at(f) : 0;
            return line > 0 ? std::string(model::input_name) + ":" + std::to_string(line) + ": "
                            : std::string();
        };
        for (int f = 1; f <= elements; ++f) model::require_end_nodes(model, f, where(f));
        for (int f = 1; f <= elements; ++f) model::require_material(model, f, where(f));
    }
    return model;
}

// The way back from program_model, for a model that has been read. The text is not part of the
// model, so the records come without it and read_model adds it.
cablenet::Model records(const model::Model& model) {
    cablenet::Model records;
    records.title = model.title;
    records.parameters = {model.curvature_factor, model.line_search_limit, model.tolerance_factor,
                          model.force_scale,      model.iteration_limit,   model.memory_size};
    for (int i = 1; i <= model.node_count; ++i)
        records.nodes.push_back({model.coord_x(i), model.coord_y(i), model.coord_z(i)});
    for (int m = 1; m <= model.materials.length(); ++m) {
        const model::Material& material = model.materials(m);
        const std::size_t at = static_cast<std::size_t>(m - 1);
        // The remarks may be missing altogether, so the index is tested before it is used.
        records.materials.push_back({material.modulus, material.area, material.weight, material.bar,
                                     at < model.remarks.size() ? model.remarks[at] : ""});
    }
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        records.elements.push_back({element.end_nodes(1), element.end_nodes(2), element.material,
                                    element.state, element.cut});
    }
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) {
            // A support is listed even where its displacement is 0, as it still holds the node,
            // while a load of 0 is left out. Both lists come out by node, then by direction,
            // whatever order they were given in.
            if (model.supported(i, k)) records.supports.push_back({i, k, model.prescribed(i, k)});
            if (model.load(i, k) != 0.0) records.loads.push_back({i, k, model.load(i, k)});
        }
    return records;
}

// Carries the library's options over to the program's. combination comes from the caller, not from
// the options: solve passes false, solve_cases true.
Options program_options(const cablenet::Options& options, bool combination) {
    Options chosen;
    chosen.newton = options.newton;
    chosen.tension_only = options.tension_only;
    chosen.combination = combination;
    chosen.modes = options.modes;
    chosen.masses.gravity = options.gravity;
    chosen.masses.from_loads = options.mass_from_loads;
    return chosen;
}

// Reads the model's text a second time, just to learn which line each record came from; the model
// read along the way is dropped. Records without a text give empty sources.
reader::Sources lines(const cablenet::Model& model) {
    reader::Sources sources;
    if (model.text.empty()) return sources;
    model::Model again;
    const reader::File file = text_file(model.text);
    reader::input(again, file.get(), model::input_name, sources);
    return sources;
}

}  // namespace app

namespace cablenet {

namespace {

// A run of the library's: silent, and told the lines of the model's own text.
app::Sharing quiet(const Model& records) {
    // The function for the lines keeps a reference to records, not a copy, so the records must
    // outlive the Sharing. Both callers pass the records they were themselves given, which last
    // through the solve.
    app::Sharing sharing;
    sharing.console = nullptr;
    sharing.progress = false;
    sharing.halted = nullptr;
    sharing.lines = [&records] { return app::lines(records); };
    return sharing;
}

// The report's numbers of a solved model, each computed as output.txt computes it.
Result result_of(const model::Model& model, const app::Ended& ended) {
    // Gathers the results after the solve from the model's final state. Forces are not stored in
    // the model, so each element's response is computed again from its variables, and the end
    // forces are summed at the nodes to give the reactions.
    Result result;
    result.optimal = ended.optimal;
    result.iterations = model.minor_iterations;
    result.energy = model.energy;
    result.allowable_residue = model.allowable_residue;
    result.method = ended.status.method;
    result.notes = ended.status.notes;
    const std::size_t nodes = static_cast<std::size_t>(model.node_count);
    result.displacements.resize(nodes);
    result.coordinates.resize(nodes);
    result.reactions.resize(nodes);
    model::NodeTable<double> force(model.node_count);
    for (int i = 1; i <= model.node_count; ++i) {
        const NLP::Fixed<double, 3> p = model::vertex(model, i);
        for (int k = 1; k <= 3; ++k) {
            const std::size_t at = static_cast<std::size_t>(i - 1);
            const std::size_t along = static_cast<std::size_t>(k - 1);
            result.displacements[at][along] = model.displacement(i, k);
            result.coordinates[at][along] = p(k);
            // The balance at a node starts from the applied load with its sign turned, and the end
            // forces of the elements are added below. With a load of 2 and end forces that sum to
            // 5, the reaction is -2 + 5 = 3.
            force(i, k) = -model.load(i, k);
        }
    }
    mechanics::EndForces ends;
    for (int e = 1; e <= model.element_count; ++e) {
        const model::Element& element = model.elements(e);
        // cableobj returns the axial load and slackness and fills ends with the forces at both end
        // nodes, so ends must be added in before the next element overwrites it.
        const mechanics::ElementResponse r =
            mechanics::cableobj(model, element, model.variables, ends);
        result.axial_forces.push_back(r.axial_load);
        result.slack.push_back(r.slack ? 1 : 0);
        for (int j = 1; j <= 2; ++j) {
            const int node = element.end_nodes(j);
            for (int k = 1; k <= 3; ++k) force(node, k) = force(node, k) + ends(j, k);
        }
    }
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k)
            if (model.supported(i, k))
                result.reactions[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)] =
                    force(i, k);
    // Reactions were filled only where a node is supported; in the other directions they keep the
    // value that resize gave them, and the remainder of the balance is not reported.
    return result;
}

}  // namespace

const char* version() { return CABLENET_VERSION; }

// Name is what messages call the text. A copy of the text stays with the records, so that a later
// solve can take its fingerprint and name the lines of a fault.
Model read_model(std::string_view text, const std::string& name) {
    model::Model model;
    const reader::File file = app::text_file(text);
    reader::read_checked_model(model, file.get(), name);
    Model records = app::records(model);
    records.text = std::string(text);
    return records;
}

// Opened as binary so that the text holds the file's bytes unchanged, on which the fingerprint
// depends. The stream is tested again after reading, because a read error ends the iterators just
// as the end of the file does.
Model read_model_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw NameError(path + ": cannot be opened (" + std::strerror(errno) + ")");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw NameError(path + ": cannot be read (" + std::strerror(errno) + ")");
    return read_model(text, path);
}

// The records are left as they are: the solve works on a model made from them, and the result is
// gathered from that same model once it has ended.
Result solve(const Model& records, const Options& options) {
    model::Model model = app::program_model(records);
    const app::Ended ended =
        app::solve(model, app::program_options(options, false), quiet(records));
    if (options.write) app::write(model, ended.status);
    return result_of(model, ended);
}

// Solves the runs one after another, each on its own model, and returns them in the order of the
// runs. An exception in one ends the call, and the results of the runs before it are lost.
// options.write is not consulted here.
std::vector<CaseResult> solve_cases(const Model& records, std::string_view cases_text,
                                    const Options& options) {
    model::Cases cases;
    {
        // This model serves only to read the cases against and goes at the end of the block.
        const model::Model model = app::program_model(records);
        const reader::File file = app::text_file(cases_text);
        reader::cases(cases, model, file.get(), model::cases_name);
    }
    const std::vector<model::Run> runs = app::job_runs(cases);
    // Newton's ordering and analysis depend on the net alone: made once, as the job makes it.
    std::optional<NLP::Cholesky> analysed;
    if (options.newton) {
        model::Model net = app::program_model(records);
        // Set before start, so that the net is prepared under the same option as the runs that
        // will use its analysis.
        net.tension_only = options.tension_only;
        mechanics::start(net);
        const mechanics::StiffnessMatrix stiffness(net);
        analysed.emplace(stiffness.pattern());
    }
    std::vector<CaseResult> solved;
    for (const model::Run& run : runs) {
        // Made afresh for each run, as apply_run and the solve change the model: no run starts
        // from the loads or the displaced shape of the one before.
        model::Model model = app::program_model(records);
        loading::apply_run(model, cases, run);
        const mechanics::CombinedPressures pressures = loading::combined_pressures(cases, run);
        const app::Following following{cases.panels, pressures};
        // Decided run by run from the combined pressures, since one combination may have follower
        // pressures and the next none. Only then are the panels and pressures handed to the solve.
        const bool follows =
            mechanics::carries(cases.panels, pressures, model::PressureKind::follower);
        app::Sharing sharing = quiet(records);
        sharing.count_compressed = true;
        // A pointer into analysed, which is declared outside the loop and so outlives each of the
        // runs that share it. Without Newton it is empty and the pointer stays unset.
        if (analysed) sharing.analysed = &*analysed;
        const app::Ended ended = app::solve(model, app::program_options(options, true), sharing,
                                            follows ? &following : nullptr);
        solved.push_back({run.number, run.title, result_of(model, ended)});
    }
    return solved;
}

}  // namespace cablenet
