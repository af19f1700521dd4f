#include "check/wording.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace check {

void warn(std::vector<Finding>& out, long long line, std::string text) {
    out.push_back(Finding{line, Severity::warning, std::move(text)});
}

void note(std::vector<Finding>& out, long long line, std::string text) {
    out.push_back(Finding{line, Severity::note, std::move(text)});
}

void tally(std::vector<Finding>& findings, int& warnings, int& notes) {
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    for (const Finding& finding : findings) {
        if (finding.severity == Severity::warning) {
            warnings = warnings + 1;
        } else {
            notes = notes + 1;
        }
    }
}

void merge(std::vector<Finding>& into, std::vector<Finding> findings, int& warnings, int& notes) {
    into.insert(into.end(), std::make_move_iterator(findings.begin()),
                std::make_move_iterator(findings.end()));
    warnings = 0;
    notes = 0;
    tally(into, warnings, notes);
}

std::string counted(int count, const char* word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Six significant digits, as much as a finding needs.
std::string number(double value) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

std::string number(long long value) { return std::to_string(value); }

// "X", "X and Z", "X, Y and Z": the directions marked.
std::string axes(const Fixed<bool, 3>& marked) {
    std::vector<std::string> names;
    for (int k = 1; k <= 3; ++k)
        if (marked(k)) names.push_back(kAxes[k - 1]);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// "3", "3 and 4", "3, 5 to 9 and 12": increasing numbers, runs of three or more as ranges; the
// first items only (shown), then how many more.
std::string numbers(const std::vector<int>& list, std::size_t shown_at_most) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < list.size();) {
        std::size_t j = i;
        while (j + 1 < list.size() && list[j + 1] == list[j] + 1) ++j;
        if (j >= i + 2) {
            runs.push_back(std::to_string(list[i]) + " to " + std::to_string(list[j]));
            i = j + 1;
        } else {
            runs.push_back(std::to_string(list[i]));
            i = i + 1;
        }
    }
    const std::size_t shown = std::min<std::size_t>(runs.size(), shown_at_most);
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
        text += runs[i];
    }
    if (shown < runs.size()) text += " and " + std::to_string(runs.size() - shown) + " more";
    return text;
}

// "node 3" or "nodes 3 to 5": the word in the plural when there is more than one.
std::string named(const char* word, const std::vector<int>& list, std::size_t shown) {
    return std::string(word) + (list.size() > 1 ? "s " : " ") + numbers(list, shown);
}

// The direction as "X" when it lies along an axis, else as its components. A unit vector
// with a component of 1 - 1e-9 has the others below 5e-5: it is that axis.
std::string direction(Fixed<double, 3> v) {
    int largest = 1;
    for (int k = 2; k <= 3; ++k)
        if (std::fabs(v(k)) > std::fabs(v(largest))) largest = k;
    if (std::fabs(v(largest)) >= 1.0 - 1e-9) return kAxes[largest - 1];
    const double sign = v(largest) < 0.0 ? -1.0 : 1.0;
    std::string text = "the direction (";
    for (int k = 1; k <= 3; ++k) {
        double c = sign * v(k);
        if (std::fabs(c) < 1e-9) c = 0.0;
        char digits[32];
        const auto result =
            std::to_chars(digits, digits + sizeof digits, c, std::chars_format::general, 4);
        text += (k > 1 ? ", " : "") + std::string(digits, result.ptr);
    }
    return text + ")";
}

namespace {

// The axis a unit vector lies along, 0 when none.
int axis(const Fixed<double, 3>& v) {
    for (int k = 1; k <= 3; ++k)
        if (std::fabs(v(k)) >= 1.0 - 1e-9) return k;
    return 0;
}

}  // namespace

// The directions an orthonormal basis spans: "along X and Z", "along the direction (...)",
// "perpendicular to the direction (...)" (a plane); for turns, the axes: "about Z", "about any
// axis".
std::string span(const std::vector<Fixed<double, 3>>& basis, bool turns) {
    const std::string preposition = turns ? "about " : "along ";
    if (basis.size() >= 3) return turns ? "about any axis" : "along X, Y and Z";
    if (basis.size() == 1) return preposition + direction(basis[0]);
    // A plane: named by its normal.
    const Fixed<double, 3>& a = basis[0];
    const Fixed<double, 3>& b = basis[1];
    Fixed<double, 3> normal{a(2) * b(3) - a(3) * b(2), a(3) * b(1) - a(1) * b(3),
                            a(1) * b(2) - a(2) * b(1)};
    double squares = 0.0;
    for (int k = 1; k <= 3; ++k) squares = squares + normal(k) * normal(k);
    const double length = std::sqrt(squares);
    for (int k = 1; k <= 3; ++k) normal(k) = normal(k) / length;
    if (const int k = axis(normal); k != 0) {
        Fixed<bool, 3> others{true, true, true};
        others(k) = false;
        return preposition + axes(others);
    }
    return std::string(turns ? "about any axis perpendicular to " : "perpendicular to ") +
           direction(normal);
}

bool any(const Fixed<bool, 3>& marked) { return marked(1) || marked(2) || marked(3); }

// Where the entry is defined, else the count line of its section.
long long at(const NLP::Array<long long>& lines, int number, const reader::SectionLines& section) {
    const long long line = lines(number);
    return line != 0 ? line : section.count;
}

}  // namespace check
