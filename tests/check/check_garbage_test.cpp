// Whatever a model file holds, once the reader has taken it the checker ends with findings and
// never with an error: mutated copies of a valid file, checked one after the other.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "check/check.hpp"
#include "nlp/error.hpp"
#include "reader/input.hpp"
#include "support/model_text.hpp"
#include "support/mutation.hpp"

namespace {

const char* const kValid =
    ":Run parameters\n0.9 20 1.0E-3 0 500 5\n:Nodes\n4\nNo. X Y Z\n1 0.0 0.0 0.0\n"
    "2 10.0 0.0 0.0\n3 5.0 0.0 -1.0\n4 5.0 3.0 -1.0\n:Materials\n2\nNo. E A W\n"
    "1 1.6E8 1.0E-4 0.01\n2 1.0E5 1.0 0.0\n:Elements\n3\nNo. 1 2 M\n1 1 3 1\n2 3 2 1\n3 3 4 2\n"
    ":States\n2\nNo. State Cut\n2 1 0.05\n3 2 5.0\n:Supports\n3\nNode Dir Disp\n1 1 0.0\n"
    "2 3 0.0\n4 2 0.1\n:Loads\n1\nNode Dir Force\n3 3 -1.0\n";

TEST(CheckGarbage, EveryModelTheReaderTakesIsChecked) {
    std::mt19937 random(2024);
    const std::string alphabet = "0123456789+-.eE:, \t\n";
    int checked = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text = support::mutated(kValid, random, alphabet);
        if (text.empty()) continue;
        model::Model model;
        reader::Sources sources;
        const bool read = support::read_failure(model, text, sources).empty();
        // Counts of millions would only make the round slow.
        if (!read || model.node_count > 1000 || model.element_count > 1000 ||
            model.materials.length() > 1000)
            continue;
        try {
            const check::Check result = check::check(model, sources);
            EXPECT_EQ(result.warnings + result.notes, static_cast<int>(result.findings.size()));
            ++checked;
        } catch (const NLP::Error& error) {
            ADD_FAILURE() << error.name() << " : " << error.what() << "\nfor the model\n" << text;
            return;
        }
    }
    EXPECT_GT(checked, 500);
}

}  // namespace
