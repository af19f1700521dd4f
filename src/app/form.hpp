// Form finding as cablenet-form asks for it: the form of a model read from its file, or why it
// has none, worded with the lines of that file.
#pragma once

#include <string>

#include "mechanics/form.hpp"
#include "model/model.hpp"
#include "reader/sources.hpp"

namespace app {

// The form of the model read from the file name with sources. Throws the failure that it has
// none (mechanics::form), worded at the line of its node, or of its element's state (else of
// the element): model::DataError for a fault of the model as drawn, model::FormError where no
// form exists.
mechanics::Form form(const model::Model& model, const mechanics::FormOptions& options,
                     const reader::Sources& sources, const std::string& name);

// The words of a failure, without the name of its kind.
std::string words(const mechanics::FormFailure& failure, const reader::Sources& sources,
                  const std::string& name);

// The title of the file of a found form: the drawn model's title behind the words that say how
// the form was made, those words once, so that a found form found again says them once.
std::string formed_title(const std::string& title);

}  // namespace app
