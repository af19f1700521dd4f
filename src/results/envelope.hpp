// The envelope of solved combinations of loads on one net as a record: for every element, node
// and support direction the extreme values over the combinations and the combination that gives
// each. post/envelope.hpp gathers it; envelope.txt holds it (results/envelope_file.hpp).
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "model/fingerprint.hpp"
#include "nlp/vector.hpp"
#include "results/status.hpp"

namespace results {

// How a combination's run ended, as its status.txt tells it.
enum class EndedAs { optimal, not_optimal, unknown };

// A status that is not known, in the envelope's words.
inline constexpr const char* unknown_word = "unknown";

// How a combination ended in the envelope's words: the status's, or unknown_word.
inline const char* ended_word(EndedAs ended) {
    switch (ended) {
        case EndedAs::optimal:
            return optimal_word;
        case EndedAs::not_optimal:
            return not_optimal_word;
        case EndedAs::unknown:
            break;
    }
    return unknown_word;
}

// The word read back into ended; false for a word that tells none.
inline bool read_ended(std::string_view word, EndedAs& ended) {
    for (const EndedAs e : {EndedAs::optimal, EndedAs::not_optimal, EndedAs::unknown})
        if (word == ended_word(e)) {
            ended = e;
            return true;
        }
    return false;
}

// A combination as the envelope holds it.
struct Combined {
    int number = 0;
    std::string title;
    EndedAs ended = EndedAs::unknown;
    int minor_iterations = 0;   // the report's
    bool tension_only = false;  // status.txt names --tension-only; false when unknown
    std::string unknown;        // why the status is unknown; empty when known
    // Elements of a material not marked bar that the report gives an axial load below 0: cables
    // that push, whose equilibrium may be one of several.
    int cables_pushing = 0;
};

// A value of the envelope and the combination (its number) that gives it.
struct Governing {
    double value;
    int combination;
};

struct ElementEnvelope {
    Governing largest;   // axial load, positive in tension
    Governing smallest;  // the most compressive (or least tensile)
    int slack_count;     // combinations in which the element is slack
    int first_slack;     // the first of them; 0 when none
    // Where the envelope is designed (Envelope::designed), the largest utilisation; NaN of
    // combination 0 for an element of a material without design data.
    Governing utilisation;
};

struct NodeEnvelope {
    Governing displacement;  // the longest displacement (post::displacement_length)
    Governing largest_z;
    Governing smallest_z;
};

// The reactions of a node in one combination, X, Y and Z: where a direction of a supported node
// is free, or its reaction within the allowable residue, 0.
using Reactions = NLP::Fixed<double, 3>;

// Their length, the squares summed from 0.0 in the order X, Y, Z.
inline double resultant(const Reactions& force) {
    double squares = 0.0;
    for (int k = 1; k <= 3; ++k) squares = squares + force(k) * force(k);
    return std::sqrt(squares);
}

struct SupportEnvelope {
    int node;
    int direction;  // 1 = X, 2 = Y, 3 = Z
    Governing largest;
    Governing smallest;
    // The node's reactions in the combination of each extreme, which act together with it (its
    // own direction's is the extreme itself). NaN where the envelope does not tell them (one an
    // older cablenet gathered).
    Reactions with_largest;
    Reactions with_smallest;
};

// The reactions of a supported node (one with a fixed direction at least) in a combination.
struct NodeReactions {
    int combination;
    int node;
    Reactions force;
};

struct Envelope {
    std::vector<Combined> combinations;  // in the order gathered
    // Whether any combination ran with --tension-only: only then are slack elements told.
    bool tension_only = false;
    NLP::Array<ElementEnvelope> elements;  // 1..element_count
    NLP::Array<NodeEnvelope> nodes;        // 1..node_count
    // Every fixed direction of the net, by node and then X, Y, Z; a reaction the report leaves
    // out (within the allowable residue) counts as 0.
    std::vector<SupportEnvelope> supports;
    // Combination by combination in the order gathered, then node by node: the reactions of every
    // supported node (reactions.csv). Filled by the gathering; envelope.txt does not hold them.
    std::vector<NodeReactions> reactions;
    // What it was gathered for: the program, and the job's input.txt and cases.txt as read.
    // recorded is false for an envelope that holds no such record (one of an older cablenet).
    std::string program;
    model::Fingerprint input, cases;
    bool recorded = false;
    // Whether it was gathered with design data, and the fingerprint of that design.txt.
    bool designed = false;
    model::Fingerprint design;
};

}  // namespace results
