// A text file of the Windows platform written through one large buffer, that appears under its
// name only when it is complete: it is written under a temporary name in the same folder and
// renamed into place by close. A run that fails half way therefore never leaves a half-written
// file that looks like a result, and an earlier file of that name stays as it was.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "results/number.hpp"

namespace results {

class TextFile {
  public:
    // Creates the temporary file for name (in the working directory). Throws model::UseError,
    // naming the file and the system's reason, when it cannot be created.
    explicit TextFile(const char* name);
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    // Without a successful close the temporary file is removed.
    ~TextFile();

    void text(std::string_view words);
    // The character count times; nothing when count <= 0.
    void fill(char character, int count);
    void real(double x) { commit(results::real(x, room(real_room))); }
    void coordinate(double x) { commit(results::coordinate(x, room(real_room))); }
    void integer(int value, int width) {
        commit(results::integer(value, width, room(integer_room(width))));
    }
    // Carriage return and line feed.
    void end() { text("\r\n"); }

    // Writes what is buffered, closes and renames the file into place. Throws model::UseError
    // when any of it fails; the temporary file is then gone.
    void close();

  private:
    static constexpr int capacity = 1 << 18;

    // Space for at least n more characters (n <= capacity) at the returned position.
    char* room(int n) {
        if (capacity - used_ < n) [[unlikely]]
            flush();
        return buffer_.get() + used_;
    }
    void commit(char* end) { used_ = static_cast<int>(end - buffer_.get()); }
    void flush();
    [[noreturn]] void fail(const char* what, int error);

    std::string name_;
    std::string temporary_;
    int descriptor_ = -1;
    std::unique_ptr<char[]> buffer_;
    int used_ = 0;
};

}  // namespace results
