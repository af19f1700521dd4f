#include "reader/open.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "model/errors.hpp"

namespace reader {

File open(const char* name) {
    File file(std::fopen(name, "rb"));
    if (!file)
        throw model::NameError(std::string(name) + ": cannot be opened (" + std::strerror(errno) +
                               ")");
    return file;
}

}  // namespace reader
