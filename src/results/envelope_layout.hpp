// The words and columns of envelope.txt, which its writer (envelope_file.cpp) and its reader
// (envelope_reader.cpp) share, so that the reader expects exactly what the writer puts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/cases.hpp"
#include "model/model.hpp"
#include "results/envelope.hpp"

namespace results::envelope_layout {

inline constexpr std::string_view kNotOptimal =
    "The envelope includes combinations that did not end Optimal:";
inline constexpr std::string_view kUnknown =
    "The envelope includes combinations whose status is unknown:";
inline constexpr std::string_view kWithout =
    "The envelope includes combinations run without --tension-only:";

// The labels of the summary's lines, in order (each line "| LABEL ... | VALUE |").
inline constexpr std::string_view kCombinationsLabel = "Combinations";
inline constexpr std::string_view kNotOptimalLabel = "Not Optimal";
inline constexpr std::string_view kUnknownLabel = "Status Unknown";
inline constexpr std::string_view kNodesLabel = "Nodes";
inline constexpr std::string_view kElementsLabel = "Elements";
inline constexpr std::string_view kSupportsLabel = "Support Directions";
inline constexpr std::string_view kTensionLabel = "Tension Only";

inline constexpr std::string_view kCombinations =
    "Combination       Status  Iterations  Tension Only  Title";
inline constexpr std::string_view kElements =
    "Element  Largest Axial Load  Combination Smallest Axial Load  Combination";
inline constexpr std::string_view kSlack = "        Slack  First Slack";
inline constexpr std::string_view kUtilisation = "Element Largest Utilisation  Combination";
inline constexpr std::string_view kNodes =
    " Node       Largest Displ  Combination     Largest Displ Z  Combination    Smallest Displ Z"
    "  Combination";
inline constexpr std::string_view kSupports =
    " Node  Direction    Largest Reaction  Combination   Smallest Reaction  Combination";
inline constexpr std::string_view kActing =
    " Node  Direction   Extreme  Combination          Reaction X          Reaction Y"
    "          Reaction Z           Resultant";
inline constexpr std::string_view kLargestWord = "largest";
inline constexpr std::string_view kSmallestWord = "smallest";

// The columns of a line of the combinations: number, status, iterations and --tension-only,
// each right-aligned in its width; the title after two blanks.
inline constexpr int kNumberWidth = 11;
inline constexpr int kStatusWidth = 13;
inline constexpr int kIterationsWidth = 12;
inline constexpr int kTensionWidth = 14;
inline constexpr std::size_t kTitleColumn =
    kNumberWidth + kStatusWidth + kIterationsWidth + kTensionWidth;

// A title is the rest of a line of cases.txt; no envelope has a line longer than this.
inline constexpr std::size_t kLongest = 1 << 16;
static_assert(kTitleColumn + 2 + model::longest_title <= kLongest,
              "a line of the combinations holds the longest title");

// Whether --tension-only was given, in the words of the summary and the combinations.
inline const char* yes_no(bool given) { return given ? "yes" : "no"; }

// The word read back into given; false for a word that is neither.
inline bool read_yes_no(std::string_view word, bool& given) {
    given = word == yes_no(true);
    return given || word == yes_no(false);
}

inline const char* tension_word(const Combined& c) {
    if (c.ended == EndedAs::unknown) return unknown_word;
    return yes_no(c.tension_only);
}

inline std::string counted(int count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

inline std::string title_line(int count) { return "Envelope of " + counted(count, "combination"); }

inline int fixed_directions(const model::Model& model) {
    int count = 0;
    for (int i = 1; i <= model.node_count; ++i)
        for (int k = 1; k <= 3; ++k) count += model.supported(i, k);
    return count;
}

}  // namespace results::envelope_layout
