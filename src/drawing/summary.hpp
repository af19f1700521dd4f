// What an engineer checks first in a finished run, from the model and its report: whether the
// run reached an equilibrium at all, the loads against the reactions, the extreme axial loads
// and displacement, and how many elements push or hang slack. Shown in net.svg and printed by
// cablenet-svg.
#pragma once

#include <string>
#include <vector>

#include "drawing/report_reader.hpp"
#include "model/model.hpp"

namespace drawing {

enum class Status {
    equilibrium,      // a finite result within the iteration limit
    iteration_limit,  // the run used all its iterations: it may have stopped short
    none,             // the energy or a coordinate is not a finite number
};

struct Summary {
    Status status = Status::equilibrium;
    NLP::Fixed<double, 3> load{};      // the loads of input.txt summed per direction
    double self_weight = 0.0;          // the elements' weight, acting along -Z
    NLP::Fixed<double, 3> reaction{};  // the reactions of the report summed per direction
    bool reactions =
        false;  // whether the report's reactions were read, and describe an equilibrium
    int largest_element = 0;  // the largest axial load; 0 when no element has one
    double largest = 0.0;
    int smallest_element = 0;  // the smallest (most compressive) axial load
    double smallest = 0.0;
    int displaced_node = 0;  // the largest displacement; 0 when none is finite, or no equilibrium
    double displacement = 0.0;
    int tension_count = 0;
    int compression_count = 0;
    int slack_count = 0;
    int nan_count = 0;  // axial loads that are not a number
    int bar_count = 0;  // elements of a material marked bar, whatever their load
};

// The length of element e between the points of its end nodes.
double chord(const NLP::Vector& x, const NLP::Vector& y, const NLP::Vector& z,
             const model::Element& element);

// Whether element e hangs slack: a cable (not a bar, which never goes slack) of state 0 or 1 that
// carries exactly nothing while its ends stand closer than its rest length (the drawn length,
// less the cut in state 1), as a tension-only run leaves it.
bool slack(const model::Model& model, const Report& report, int e);

Summary summarise(const model::Model& model, const Report& report);

// The status in words, for the title block and the console.
std::string status_text(const model::Model& model, const Summary& summary);

// The summary as a few lines of text, for the console.
std::vector<std::string> summary_lines(const model::Model& model, const Summary& summary);

// A short number: six significant digits.
std::string short_number(double x);

}  // namespace drawing
