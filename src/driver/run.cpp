// The run sequence after the model has been read.
#include "driver/run.hpp"

namespace driver {

void run(Model&) {}

int elapsed_seconds(std::int64_t nanoseconds) {
    const std::int64_t second = 1000000000;
    std::int64_t q = nanoseconds / second;
    const std::int64_t r = nanoseconds % second;
    const std::int64_t twice = r < 0 ? -2 * r : 2 * r;
    if (twice >= second) q += nanoseconds >= 0 ? 1 : -1;
    if (q < INT32_MIN || q > INT32_MAX)
        NLP::index_failure(__builtin_FILE(), __builtin_LINE(), q, INT32_MIN, INT32_MAX);
    return static_cast<int>(q);
}

}  // namespace driver
