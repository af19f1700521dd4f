// Whatever a model holds, form finding ends in a reported error or in a form whose every number,
// and every number of the model written from it, is finite: mutated copies of a small net with
// a weight, a prescribed force and a bar, found with each of the options.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <variant>

#include "mechanics/form.hpp"
#include "nlp/error.hpp"
#include "support/model_text.hpp"
#include "support/mutation.hpp"

namespace {

// A cable of three segments between two supports, the middle one prescribed a stress, a bar
// propping node 2 from a third support, a load on node 3.
const char* const kValid =
    ":Run parameters\n0.9 20 1.0E-3 1 500 5\n:Nodes\n5\nNo. X Y Z\n1 0 0 0\n2 1 0 0\n"
    "3 2 0 0\n4 3 0 0\n5 1 0 -1\n:Materials\n2\nNo. E A W\n1 1.0E5 0.01 0.5\n"
    "2 2.1E8 0.004 0.3 bar\n:Elements\n4\nNo. 1 2 M\n1 1 2 1\n2 2 3 1\n3 3 4 1\n4 5 2 2\n"
    ":States\n4\nNo. State Cut\n1 1 0.0001\n2 2 300\n3 1 0.0001\n4 1 0.00001\n"
    ":Supports\n9\nNode Dir Disp\n1 1 0\n1 2 0\n1 3 0\n4 1 0\n4 2 0\n4 3 0\n5 1 0\n5 2 0\n"
    "5 3 0\n:Loads\n1\nNode Dir Force\n3 3 -1.0\n";

bool finite(const NLP::Vector& v) {
    for (int i = 1; i <= v.length(); ++i)
        if (!std::isfinite(v(i))) return false;
    return true;
}

TEST(FormGarbage, EveryMutationEndsInAFiniteFormOrAReportedError) {
    std::mt19937 random(2718);
    const std::string alphabet = "0123456789+-.eE:, \t\r\n";
    int found = 0;
    for (int round = 0; round < 6000; ++round) {
        const std::string text = support::mutated(kValid, random, alphabet);
        mechanics::FormOptions options;
        options.forces = round % 2 == 1;
        options.self_weight = round % 3 != 0;
        options.rounds = 200;
        try {
            model::Model model;
            support::read_model(model, text);
            const auto result = mechanics::form(model, options);
            // No form: its failure is worded by the program (tests/app/form_test.cpp).
            if (!std::holds_alternative<mechanics::Form>(result)) continue;
            const mechanics::Form& form = std::get<mechanics::Form>(result);
            const model::Model out = mechanics::formed(model, form);
            EXPECT_TRUE(finite(out.coord_x) && finite(out.coord_y) && finite(out.coord_z)) << text;
            for (int e = 1; e <= out.element_count; ++e)
                EXPECT_TRUE(std::isfinite(out.elements(e).cut)) << "element " << e << "\n" << text;
            found = found + 1;
        } catch (const NLP::Error&) {
            // A file the reader refuses, or a wrong reference: reported through the one failure
            // path; its wording is tested elsewhere.
        }
    }
    // The mutations leave many models whole enough to find a form.
    EXPECT_GT(found, 200);
}

}  // namespace
