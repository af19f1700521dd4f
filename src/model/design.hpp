// The design data of a net, from design.txt beside its model file: what each material's members
// resist, and how the cables are made. A material the file leaves out has no design data: its
// members have no utilisation, and its cables are cut at the cutting list's one force with no
// end allowance.
#pragma once

#include "model/fingerprint.hpp"
#include "nlp/vector.hpp"

namespace model {

// What a material is designed as: nothing (no line of design.txt names it), a cable or a bar.
enum class Designed { none, cable, bar };

struct MaterialDesign {
    Designed as;
    // A cable: its breaking load and the partial factor on it, the force it is made under and
    // the length added at each end of a piece for its fittings.
    double breaking_load;
    double manufacturing_force;
    double end_allowance;
    // A bar: its yield strength, the second moment of its section, the factor K on the length of
    // its straight member and the imperfection factor alpha of its column curve.
    double yield_strength;
    double second_moment;
    double length_factor;
    double imperfection;
    // Of either: the partial factor the resistance is divided by.
    double partial_factor;
    // The line of design.txt that gives them, where the material's number stands; 0 for data
    // no file gave.
    long long line;
};

struct Design {
    // Whether design.txt was read; every other field is empty when it was not.
    bool given = false;
    NLP::Array<MaterialDesign> materials;  // 1..the model's material count
    Fingerprint source;                    // of design.txt's bytes as read
};

}  // namespace model
