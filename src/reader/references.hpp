// The lines of the elements that name a node or a material the model does not hold, so that a
// program can stop on such an element at the line that defines it. Only those lines are kept:
// reading a sound net costs a comparison per element line and no memory.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "model/files.hpp"
#include "model/model.hpp"
#include "reader/sources.hpp"

namespace reader {

class References final : public Observer {
  public:
    // model is the one being read; name is how messages refer to the file ("input.txt").
    References(const model::Model& model, std::string name);

    void named(Section section, int number, int direction, long long line) override;

    // Throw NLP::ConstraintError for the first wrong reference in the order in which the
    // initial state meets them, the end nodes of every element before any material, worded by
    // model/references.hpp after the line of the element ("input.txt:18: element 2: end node 2
    // is node 9 outside 1..3"). An element that no line names has no line to tell; it is left
    // to whatever uses the model first, unless an element before it is already wrong.
    void require() const;
    // The same for the end nodes alone.
    void require_end_nodes() const;

  private:
    std::string where(int element) const;

    const model::Model& model_;
    std::string name_;
    std::map<int, long long> wrong_;  // element -> the last line naming it, wrong ones only
};

// Reads the model file name, opened as every file read is, into the empty model, telling also
// of its lines where given, and returns the references of its elements: the caller requires them
// (References::require) before anything uses the model, or after what must be told first.
References read_model(model::Model& model, const std::string& name = model::input_name,
                      Observer* also = nullptr);

// read_model with its references required at once: an element naming a node or a material that
// the model does not hold stops the reading at its line. The model as every program reads it.
void read_checked_model(model::Model& model, const std::string& name = model::input_name,
                        Observer* also = nullptr);

// The same from a file already open (a text in memory), which messages call name.
void read_checked_model(model::Model& model, std::FILE* file, const std::string& name,
                        Observer* also = nullptr);

}  // namespace reader
