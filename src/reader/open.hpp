// Opening a file of the working directory for reading: the model file, and the report that the
// companion commands read back.
#pragma once

#include <cstdio>
#include <memory>

namespace reader {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens name for reading as bytes. Throws model::NameError "NAME: cannot be opened (REASON)".
File open(const char* name);

// Whether two names of the working directory lead to one file (one device and inode, through
// links of either kind); false when either cannot be looked up, as then it does not exist.
bool same_file(const char* first, const char* second);

}  // namespace reader
