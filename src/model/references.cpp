/*
 * Checks an element's end node and material numbers against the counts the model holds. Two
 * helpers append a text per wrong number to a list; the listing function returns it whole, while
 * the throwing ones run one helper each and raise its first text. The yes-or-no test compares the
 * same numbers without building text.
 */
#include "model/references.hpp"

namespace model {

namespace {

// Numbers count from 1, so 0 and negatives are outside, and with a count of 0 nothing is inside.
bool inside(int number, int count) { return number >= 1 && number <= count; }

std::string outside(int e, const std::string& what, int number, int count) {
    return "element " + std::to_string(e) + ": " + what + std::to_string(number) + " outside 1.." +
           std::to_string(count);
}

void end_nodes(const Model& model, int e, std::vector<std::string>& faults) {
    const Element& element = model.elements(e);
    for (int j = 1; j <= 2; ++j) {
        const int node = element.end_nodes(j);
        if (!inside(node, model.node_count))
            faults.push_back(
                outside(e, "end node " + std::to_string(j) + " is node ", node, model.node_count));
    }
}

void material(const Model& model, int e, std::vector<std::string>& faults) {
    const int m = model.elements(e).material;
    const int count = model.materials.length();
    if (!inside(m, count)) faults.push_back(outside(e, "material ", m, count));
}

}  // namespace

std::vector<std::string> unknown_references(const Model& model, int e) {
    std::vector<std::string> faults;
    end_nodes(model, e, faults);
    material(model, e, faults);
    return faults;
}

// Must stay in step with end_nodes and material: a reference tested there but not here would be
// listed as wrong and still pass as known.
bool known_references(const Model& model, int e) {
    const Element& element = model.elements(e);
    return inside(element.end_nodes(1), model.node_count) &&
           inside(element.end_nodes(2), model.node_count) &&
           inside(element.material, model.materials.length());
}

// The texts are built only for a wrong reference; an empty vector costs no allocation.
void require_end_nodes(const Model& model, int e, const std::string& where) {
    std::vector<std::string> faults;
    end_nodes(model, e, faults);
    if (!faults.empty()) throw NLP::ConstraintError(where + faults.front());
}

void require_material(const Model& model, int e, const std::string& where) {
    std::vector<std::string> faults;
    material(model, e, faults);
    if (!faults.empty()) throw NLP::ConstraintError(where + faults.front());
}

void require_references(const Model& model, int e) {
    require_end_nodes(model, e);
    require_material(model, e);
}

}  // namespace model
