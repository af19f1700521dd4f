// Load cases and their combinations, read from cases.txt beside the model: titled sets of nodal
// forces, and the factored sums of them that the net is solved for. The loads of the model
// itself are permanent: part of every combination, with the self-weight, by the factor a
// combination gives load case 0 (1 where it gives none).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/model.hpp"

namespace model {

// The longest title of a load case or combination, in bytes: the files that repeat a title on
// a line of their own (envelope.txt) keep their lines to a length their readers take.
inline constexpr std::size_t longest_title = 60000;

// Lines are those of cases.txt where the entry's number stands; 0 where no line tells it.
struct LoadCase {
    std::string title;  // the rest of its line, outer blanks trimmed
    long long line = 0;
};

struct CaseLoad {
    int load_case;
    int node;
    int direction;  // 1 = X, 2 = Y, 3 = Z
    double force;
    long long line;
};

struct Combination {
    std::string title;
    long long line = 0;
};

// Load case 0 stands for what is permanent: the loads of input.txt and the self-weight.
struct CombinationFactor {
    int combination;
    int load_case;  // 0: the permanent loads and the self-weight
    double factor;
    long long line;
};

// The pretension of a material's elements in one combination, times factor: the cut of an
// element in state 1 becomes the one whose force as drawn is factor times the drawn force, the
// stress of one in state 2 factor times the stress. Material 0 is every material.
struct CombinationPrestress {
    int combination;
    int material;
    double factor;  // 0 or more
    long long line;
};

// A panel of the covering between cables: it carries pressures to its corner nodes and adds no
// stiffness. Three or four nodes around it; a fourth of 0 makes a triangle.
struct Panel {
    NLP::Fixed<int, 4> nodes;
    long long line;
};

// How a pressure acts on a panel.
enum class PressureKind {
    follower = 1,         // normal to the panel as it deforms (wind), along the right-hand normal
    plan = 2,             // a load per plan area along Z (snow); negative downward
    normal_as_drawn = 3,  // normal to the panel as given in input.txt, a direction that stays
};

struct CasePressure {
    int load_case;
    int panel;  // 0: every panel
    PressureKind kind;
    double pressure;
    long long line;
};

// The rest length of the elements of a material grows by expansion x change.
struct CaseTemperature {
    int load_case;
    int material;
    double expansion;
    double change;
    long long line;
};

// Added to the prescribed displacement of a supported direction.
struct CaseDisplacement {
    int load_case;
    int node;
    int direction;
    double displacement;
    long long line;
};

struct Cases {
    std::string title;   // the file's own, by the model file's rule
    Fingerprint source;  // of the file's bytes as the reader read them
    // Entry k - 1 is panel k; empty where the file has no panels.
    std::vector<Panel> panels;
    // Numbered from 1: entry k - 1 is number k. A number no line names keeps an empty title
    // and line 0.
    std::vector<LoadCase> load_cases;
    std::vector<CaseLoad> loads;  // in the order of the file
    // In the order of the file; empty where the file leaves their sections out.
    std::vector<CasePressure> pressures;
    std::vector<CaseTemperature> temperatures;
    std::vector<CaseDisplacement> displacements;
    std::vector<Combination> combinations;
    std::vector<CombinationFactor> factors;  // in the order of the file
    // In the order of the file; empty where the file leaves the section out.
    std::vector<CombinationPrestress> prestress;
};

// One solution the cases ask for: a combination, or where the file has none a load case alone.
// Its factors are those of its cases in the order of the file, a later line for the same case
// replacing an earlier one.
struct Run {
    int number;  // the combination's, or the load case's
    std::string title;
    std::vector<CombinationFactor> factors;
};

std::vector<Run> runs(const Cases& cases);

// The factor line of what is permanent in a run, the loads of input.txt and the self-weight: that
// of its load case 0, the one in force; null where it gives none (a factor of 1).
const CombinationFactor* permanent(const Run& run);

}  // namespace model
