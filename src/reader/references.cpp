/*
 * Gathers, while a model file is read, the line of each element with an unknown reference, and
 * raises the error only after reading. The read functions pass the collector to input as observer,
 * alone or paired with the caller's; named fills its map and require then checks the model. The
 * collector keeps a reference to the model, which must outlive it.
 */
#include "reader/references.hpp"

#include <utility>

#include "model/references.hpp"
#include "reader/input.hpp"
#include "reader/open.hpp"

namespace reader {

References::References(const model::Model& model, std::string name)
    : model_(model), name_(std::move(name)) {}

// The last line for an element wins: a sound one clears an earlier wrong one.
void References::named(Section section, int number, int, long long line) {
    if (section != Section::elements) return;
    if (!model::known_references(model_, number)) {
        wrong_[number] = line;
    } else if (!wrong_.empty()) {
        wrong_.erase(number);
    }
}

std::string References::where(int element) const {
    const auto found = wrong_.find(element);
    // Elements not recorded as wrong get an empty prefix, so their messages carry no line.
    if (found == wrong_.end()) return "";
    return name_ + ":" + std::to_string(found->second) + ": ";
}

void References::require_end_nodes() const {
    if (wrong_.empty()) return;
    for (int e = 1; e <= model_.element_count; ++e) model::require_end_nodes(model_, e, where(e));
}

void References::require() const {
    if (wrong_.empty()) return;
    require_end_nodes();
    for (int e = 1; e <= model_.element_count; ++e) model::require_material(model_, e, where(e));
}

namespace {

References read_open_model(model::Model& model, std::FILE* file, const std::string& name,
                           Observer* also) {
    References references(model, name);
    if (also == nullptr) {
        input(model, file, name, references);
    } else {
        Both both(*also, references);
        input(model, file, name, both);
    }
    return references;
}

}  // namespace

References read_model(model::Model& model, const std::string& name, Observer* also) {
    // Closed on return; the references handed back need only the model.
    const File file = open(name.c_str());
    return read_open_model(model, file.get(), name, also);
}

void read_checked_model(model::Model& model, const std::string& name, Observer* also) {
    read_model(model, name, also).require();
}

void read_checked_model(model::Model& model, std::FILE* file, const std::string& name,
                        Observer* also) {
    read_open_model(model, file, name, also).require();
}

}  // namespace reader
