// Fingerprints: XXH3 of 128 bits, against values the library's own one-shot computation gives,
// the same taken a block at a time, and their text.
#include "model/fingerprint.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// XXH3-128 with seed 0, as xxhsum -H2 prints it.
struct Known {
    const char* name;
    std::string bytes;
    const char* text;
};

void PrintTo(const Known& c, std::ostream* os) { *os << c.name; }

const Known kKnown[] = {
    {"Empty", "", "xxh3-128:99aa06d3014798d86001c324468d497f"},
    {"Abc", "abc", "xxh3-128:06b05ab6733a618578af5f94892f3950"},
};

class FingerprintKnown : public ::testing::TestWithParam<Known> {};

TEST_P(FingerprintKnown, IsXxh3Of128Bits) {
    EXPECT_EQ(model::text(model::fingerprint_of(GetParam().bytes)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Fingerprint, FingerprintKnown, ::testing::ValuesIn(kKnown),
                         [](const auto& test) { return std::string(test.param.name); });

// Bytes of every length up to a few blocks of the library, given in pieces of every size.
TEST(Fingerprint, TakenInPiecesIsTheSameAsWhole) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 37 % 251);
    for (std::size_t piece : {1u, 7u, 64u, 255u, 1000u}) {
        model::Hasher hasher;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            hasher.add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(hasher.fingerprint(), model::fingerprint_of(bytes)) << piece;
    }
}

TEST(Fingerprint, TextIsReadBack) {
    const model::Fingerprint taken = model::fingerprint_of("abc");
    model::Fingerprint read;
    ASSERT_TRUE(model::read_fingerprint(model::text(taken), read));
    EXPECT_EQ(read, taken);
    ASSERT_TRUE(model::read_fingerprint("none", read));
    EXPECT_FALSE(read.taken);
    for (const char* wrong :
         {"", "xxh3-128:", "xxh3-128:06B05ab6733a618578af5f94892f3950",
          "xxh3-128:06b05ab6733a618578af5f94892f395", "md5:06b05ab6733a618578af5f94892f3950"})
        EXPECT_FALSE(model::read_fingerprint(wrong, read)) << wrong;
}

}  // namespace
