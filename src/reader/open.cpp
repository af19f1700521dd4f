/*
 * Turns a failed fopen into an exception carrying the system's reason, and compares files by what
 * stat finds.
 */
#include "reader/open.hpp"

#include <sys/stat.h>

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

bool same_file(const char* first, const char* second) {
    struct stat a {};
    struct stat b {};
    // stat follows symbolic links, so a link is compared as its target.
    if (stat(first, &a) != 0 || stat(second, &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace reader
