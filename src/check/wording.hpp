// The words of the checker's findings: a finding at its line, numbers to six digits, lists of
// node numbers, directions and the spans of a basis.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "check/check.hpp"

namespace check {

inline const char* const kAxes[] = {"X", "Y", "Z"};

void warn(std::vector<Finding>& out, long long line, std::string text);
void note(std::vector<Finding>& out, long long line, std::string text);

// Puts the findings in the order of their lines, those of one line as they came, and counts
// them by severity.
void tally(std::vector<Finding>& findings, int& warnings, int& notes);

// Adds findings told apart to those of a check, all of them then in the order of their lines and
// counted again.
void merge(std::vector<Finding>& into, std::vector<Finding> findings, int& warnings, int& notes);

// "1 node", "3 nodes": the count and the word, in the plural unless the count is 1.
std::string counted(int count, const char* word);

// Six significant digits, as much as a finding needs.
std::string number(double value);
std::string number(long long value);

// "X", "X and Z", "X, Y and Z": the directions marked.
std::string axes(const Fixed<bool, 3>& marked);
bool any(const Fixed<bool, 3>& marked);

// "3", "3 and 4", "3, 5 to 9 and 12": increasing numbers, runs of three or more as ranges; the
// first items only (shown), then how many more.
std::string numbers(const std::vector<int>& list, std::size_t shown_at_most = 8);

// "node 3" or "nodes 3 to 5": the word in the plural when there is more than one.
std::string named(const char* word, const std::vector<int>& list, std::size_t shown = 8);

// Nodes that move together are named by a handful at most.
constexpr std::size_t kHandful = 5;

// The direction as "X" when it lies along an axis, else as "the direction (x, y, z)".
std::string direction(Fixed<double, 3> v);

// The directions an orthonormal basis spans: "along X and Z", "along the direction (...)",
// "perpendicular to the direction (...)" (a plane); for turns, the axes: "about Z", "about any
// axis".
std::string span(const std::vector<Fixed<double, 3>>& basis, bool turns);

// Where the entry is defined, else the count line of its section.
long long at(const NLP::Array<long long>& lines, int number, const reader::SectionLines& section);

}  // namespace check
