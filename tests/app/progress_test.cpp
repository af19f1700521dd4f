// The progress line: one line rewritten in place on a terminal and erased at the end, nothing at
// all anywhere else.
#include "app/progress.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "support/vectors.hpp"

namespace {

std::string shown(bool terminal, int steps) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    {
        app::Progress progress(2, 1.0e-3, stream, terminal, std::chrono::milliseconds(0));
        const NLP::Vector g = support::vector_of({0.25, -0.5});
        for (int k = 1; k <= steps; ++k) progress(k, g);
        progress.finish();
        progress(steps + 1, g);  // after the end: nothing more
    }
    std::fclose(stream);
    std::string result(text, size);
    std::free(text);
    return result;
}

TEST(Progress, RewritesOneLineOnATerminalAndErasesIt) {
    const std::string text = shown(true, 1);
    EXPECT_EQ(text.rfind("\r\033[Kiteration 1   largest out-of-balance force 5.000e-01 (allowable "
                         "1.000e-03)   ",
                         0),
              0u)
        << text;
    EXPECT_TRUE(text.ends_with(" s\r\033[K")) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(Progress, WritesNothingElsewhere) { EXPECT_EQ(shown(false, 3), ""); }

}  // namespace
