// Fingerprints of files: what a result was computed from and what a run wrote, recorded beside
// the results so that every reader can tell that they belong to the files they stand beside.
// A fingerprint is xxHash's XXH3 of 128 bits of the file's bytes: fast enough to take of every
// byte a run reads or writes at no cost a run notices, and wide enough that two different files
// never share one. It guards against mix-ups, not against forgery.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace model {

struct Fingerprint {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    bool taken = false;  // false: no file was fingerprinted (a run without cases.txt, say)

    bool operator==(const Fingerprint&) const = default;
};

// "xxh3-128:" and 32 hexadecimal digits, the high half first (as xxhsum -H2 prints it), or
// "none" for a fingerprint not taken.
std::string text(const Fingerprint& fingerprint);

// The fingerprint of text written by text above; false for any other text.
bool read_fingerprint(std::string_view text, Fingerprint& fingerprint);

// Takes a fingerprint of bytes given a block at a time, as they are read or written.
class Hasher {
  public:
    Hasher();
    ~Hasher();
    Hasher(Hasher&&) noexcept;
    Hasher& operator=(Hasher&&) noexcept;

    void add(const void* bytes, std::size_t count);
    void add(std::string_view bytes) { add(bytes.data(), bytes.size()); }
    // The fingerprint of every byte added so far; adding may go on after it.
    Fingerprint fingerprint() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The fingerprint of bytes in memory.
Fingerprint fingerprint_of(std::string_view bytes);

// The fingerprint of the bytes of the file name (a path), read to its end. Throws
// model::NameError "NAME: cannot be read (REASON)" when it cannot be opened or read.
Fingerprint fingerprint_of_file(const std::string& name);

}  // namespace model
