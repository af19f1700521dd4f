#include "driver/input.hpp"

namespace driver {
void input(Model&) {}
void input(Model&, std::FILE*, const std::string&) {}
}  // namespace driver
