// Checked 1-based tables: bounds, absent tables and the place a failed check names.
#include "nlp/vector.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returning a fixed text when nothing is thrown makes the callers' searches fail instead of
// passing unnoticed. Only a lambda without captures converts to this function pointer, so each one
// builds its own vector.
std::string failure_of(void (*access)()) {
    try {
        access();
    } catch (const NLP::ConstraintError& error) {
        return error.what();
    }
    return "no failure";
}

TEST(Vector, CreatedZeroedAndOneBased) {
    NLP::Vector v(3);
    EXPECT_TRUE(v.created());
    EXPECT_EQ(v.length(), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(v(i), 0.0);
    v(3) = 2.5;
    EXPECT_EQ(v(3), 2.5);
}

// An empty table still counts as created, unlike a default-constructed one, so even index 1 is out
// of bounds.
TEST(Vector, NonPositiveCountGivesEmptyTable) {
    NLP::Vector v(-4);
    EXPECT_TRUE(v.created());
    EXPECT_EQ(v.length(), 0);
    EXPECT_THROW(v(1), NLP::ConstraintError);
}

TEST(Vector, FailedCheckNamesPlaceIndexAndBounds) {
    const std::string message = failure_of([] {
        NLP::Vector v(3);
        v(4) = 1.0;
    });
    EXPECT_NE(message.find("tests/nlp/vector_test.cpp:"), std::string::npos) << message;
    EXPECT_NE(message.find("index 4 outside 1..3"), std::string::npos) << message;
    // The first slash in the whole message must be the one before nlp, so no directory may precede
    // tests. The search above has already ruled out both finds returning npos.
    EXPECT_EQ(message.find('/'), message.find("/nlp/vector_test.cpp")) << "machine path leaked";
}

TEST(Vector, AbsentTableFails) {
    const std::string message = failure_of([] {
        NLP::Vector v;
        v(1) = 1.0;
    });
    EXPECT_NE(message.find("before it was created"), std::string::npos) << message;
}

TEST(Vector, HugeCountDoesNotTouchMemory) {
    // 16 GB of address space: zeroed lazily, so only the pages written cost anything.
    NLP::Vector v(2000000000);
    v(2000000000) = 1.0;
    EXPECT_EQ(v(1999999999), 0.0);
}

// The upper bound comes from the template argument 2, so index 3 is the first one past the end.
TEST(Fixed, ChecksBounds) {
    NLP::Fixed<int, 2> ends{{4, 5}};
    EXPECT_EQ(ends(2), 5);
    EXPECT_THROW(ends(3), NLP::ConstraintError);
}

}  // namespace
