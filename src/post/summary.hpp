// What an engineer checks first in a finished run, from the model and its report: whether the
// run reached an equilibrium at all, the loads against the reactions, the extreme axial loads
// and displacement, and how many elements push or hang slack. Shown in net.svg and printed by
// cablenet-svg.
#pragma once

#include <string>
#include <vector>

#include "model/model.hpp"
#include "results/report_reader.hpp"

namespace post {

// How the run ended, as status.txt tells it; the report alone cannot say.
enum class Status {
    equilibrium,      // the run met its stopping test, with finite results
    iteration_limit,  // NOT Optimal: the run used all its iterations
    stopped,          // NOT Optimal within its iterations: the method could go no further
    unknown,          // no status of this run (a report of an older cablenet)
    none,             // the energy or a coordinate is not a finite number
};

struct Summary {
    Status status = Status::unknown;
    // Lines that go with the status: why it is unknown, or what stopped the run.
    std::vector<std::string> status_notes;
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

// Whether element e hangs slack: a cable (not a bar, which never goes slack) of state 0 or 1 that
// carries exactly nothing while its ends stand closer than its rest length (the drawn length,
// less the cut in state 1), as a tension-only run leaves it.
bool is_slack(const model::Model& model, const results::Report& report, int e);

// is_slack of every element, 1..element_count.
NLP::Array<bool> slack_elements(const model::Model& model, const results::Report& report);

// The length of node i's displacement in the report, sqrt(dx * dx + dy * dy + dz * dz), the sum
// from 0.0 in the order X, Y, Z.
double displacement_length(const results::Report& report, int i);

Summary summarise(const model::Model& model, const results::Report& report);

// What the supports leave unbalanced along direction k (1 = X, 2 = Y, 3 = Z): the loads, the
// self-weight along -Z, and the reactions, summed; meaningful where summary.reactions.
double out_of_balance(const Summary& summary, int k);

// The status in words, for the title block and the console; its notes follow it.
std::string status_text(const Summary& summary);

// The summary as a few lines of text, for the console.
std::vector<std::string> summary_lines(const model::Model& model, const Summary& summary);

}  // namespace post
