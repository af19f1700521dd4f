// Whatever a model file holds, reading it ends in a model or in one of the reported errors:
// mutated copies of a valid file must never crash, hang or escape as another exception.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "nlp/error.hpp"
#include "reader/input.hpp"
#include "support/model_text.hpp"
#include "support/mutation.hpp"

namespace {

const char* const kValid =
    ":Run parameters\n0.9 20 1.0E-3 0 500 5\n:Nodes\n3\nNo. X Y Z\n1 0.0 0.0 0.0\n"
    "2 10.0 0.0 0.0\n3 5.0 0.0 -1.0\n:Materials\n1\nNo. E A W\n1 1.6E8 1.0E-4 0.01\n"
    ":Elements\n2\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n:States\n1\nNo. State Cut\n2 1 0.05\n"
    ":Supports\n2\nNode Dir Disp\n1 1 0.0\n2 3 0.0\n:Loads\n1\nNode Dir Force\n3 3 -1.0\n";

TEST(InputGarbage, EveryMutationEndsInAModelOrAReportedError) {
    std::mt19937 random(12345);
    const std::string alphabet = "0123456789+-.eE:, \t\r\nx";
    for (int round = 0; round < 3000; ++round) {
        std::string text = support::mutated(kValid, random, alphabet);
        if (text.empty()) continue;
        model::Model model;
        try {
            support::read_model(model, text);
        } catch (const NLP::Error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("input.txt:", 0), 0u) << error.what();
        }
    }
}

}  // namespace
