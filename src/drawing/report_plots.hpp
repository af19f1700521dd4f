// The plots of the calculation report, each an svg element of the page: a value per member (the
// utilisation, or the axial load where there is no design data) as a bar a member, and the
// axial load along one cable, a line a combination. Values that are not numbers are left out of
// the plot (the tables tell them).
#pragma once

#include <string>
#include <vector>

#include "results/textfile.hpp"

namespace drawing::plots {

// A series of points (x, y), joined in order; a point of a coordinate that is not a number
// breaks the line.
struct Series {
    std::string name;
    std::vector<double> x, y;
};

// Ticks for an axis from low to high: about five, at 1, 2 or 5 times a power of ten, first
// and last the multiples of the step at or just beyond the ends. {low, high} when they are equal
// or not numbers.
std::vector<double> ticks(double low, double high);

// value(e), e = 1..values.size(), as a bar from 0 for each member, in the colour of its
// group (group[e - 1], 0-based, one colour each, named by groups); a dashed line across at limit
// where limit is a number (a utilisation of 1).
void bars(results::TextFile& file, const std::vector<double>& values, const std::vector<int>& group,
          const std::vector<std::string>& groups, const std::string& x_label,
          const std::string& y_label, double limit);

// The series as lines on one pair of axes, each in a colour of its own, with a legend.
void lines(results::TextFile& file, const std::vector<Series>& series, const std::string& x_label,
           const std::string& y_label);

}  // namespace drawing::plots
