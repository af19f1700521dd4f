// A report output.txt written in code, line for line as cablenet writes it, for an equilibrium
// that no run reaches: coordinates near the largest double, values that are not numbers; and a
// report as read back, for the drawing.
#pragma once

#include <string>
#include <vector>

#include "model/model.hpp"
#include "results/report_reader.hpp"
#include "support/net.hpp"

namespace support {

// The report of a net in this equilibrium with these axial loads: no iterations, energy 0,
// allowable residue 1E-6, every displacement 0, no controlled elements and no reactions.
std::string report_text(const std::vector<Node>& equilibrium, const std::vector<double>& loads);

// The report read back of a run that ended where the net was drawn, with these axial loads
// (elements 1..loads.size()); its status unknown.
results::Report unmoved_report(const model::Model& model, const std::vector<double>& loads);

}  // namespace support
