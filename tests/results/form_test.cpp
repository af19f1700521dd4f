// The console summary of a form finding: the movement, the forces, and the notes on what the
// engineer will meet in cablenet.
#include "results/form.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "support/model_text.hpp"
#include "support/wheel.hpp"

namespace {

// One cable of two segments along X, the middle node pulled down by 1 under forces of 2.
std::string cable(const std::string& parameters, const std::string& weight,
                  const std::string& states) {
    return "t\n:Run\n" + parameters +
           "\n:Nodes\n3\nNo.\n1 0 0 0\n2 1 0 0\n3 2 0 0\n:Materials\n1\nNo.\n1 1.0E5 0.01 " +
           weight + "\n:Elements\n2\nNo.\n1 1 2 1\n2 2 3 1\n" + states +
           ":Supports\n6\nNo.\n1 1 0\n1 2 0\n1 3 0\n3 1 0\n3 2 0\n3 3 0\n"
           ":Loads\n1\nNo.\n2 3 -1\n";
}

std::string summary(const std::string& text, mechanics::FormOptions options = {}) {
    model::Model model;
    support::read_model(model, text);
    const mechanics::Form form = std::get<mechanics::Form>(mechanics::form(model, options));
    return results::form_summary(model, form, options);
}

const std::string kBoth = ":States\n2\nNo.\n1 2 200\n2 2 200\n";

TEST(FormSummary, GivesTheMovementAndTheForces) {
    EXPECT_EQ(summary(cable("0.9 20 1.0E-3 1 500 5", "0", kBoth)),
              "Form found\n"
              "Nodes moved    =     1 of 3, the most 2.50000000E-01 (node 2)\n"
              "Element forces =  2.06155281E+00 to 2.06155281E+00 in 2 of 2 elements\n");
}

TEST(FormSummary, GivesTheRoundsAndTheMismatchOfForces) {
    mechanics::FormOptions options;
    options.forces = true;
    const std::string text = summary(cable("0.9 20 1.0E-3 1 500 5", "0", kBoth), options);
    EXPECT_NE(text.find("\nRounds         = "), std::string::npos) << text;
    EXPECT_NE(text.find("\nFactorisations = "), std::string::npos) << text;
    EXPECT_NE(text.find("\nForce mismatch = "), std::string::npos) << text;
}

// The ring of a wheel roof, and one more bar pushing in the hub ring (element 10, which pulls
// the hub out of shape), named among the elements with a force.
TEST(FormSummary, NamesTheBarsInCompression) {
    std::string text = support::wheel({});
    const std::string hub = "\n10 2 ";
    text.replace(text.find(hub), hub.size(), "\n10 2 -");
    text.replace(text.find("\n10 10 11 1\n"), 12, "\n10 10 11 2\n");
    EXPECT_EQ(summary(text),
              "Form found\n"
              "Nodes moved    =    13 of 16, the most 2.29975125E+00 (node 10)\n"
              "Element forces = -2.55552522E+01 to 2.10796607E+01 in 24 of 24 elements\n"
              "Compression    = -2.55552522E+01 to -1.15738496E+01 in 9 bars: elements 1-8, 10\n");
}

TEST(FormSummary, NotesWhatCablenetWillDoDifferently) {
    const std::string text = summary(cable("0.9 20 1.0E-3 0 500 5", "0.01", kBoth));
    EXPECT_NE(text.find("\nNote: the materials weigh, and the form was found without their "
                        "weight;"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nNote: the force scale is 0,"), std::string::npos) << text;
}

}  // namespace
