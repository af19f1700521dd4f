/*
 * Hashes bytes with XXH3, in one call for bytes in memory or block by block through a Hasher for
 * streams and files, and converts the result to text and back. Each route ends in of, which marks
 * the value as taken. The text has a fixed length, so reading it back can check the size first.
 */
#include "model/fingerprint.hpp"

#include <xxhash.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "model/errors.hpp"

namespace model {

namespace {

constexpr std::string_view kPrefix = "xxh3-128:";

Fingerprint of(XXH128_hash_t hash) { return Fingerprint{hash.high64, hash.low64, true}; }

}  // namespace

std::string text(const Fingerprint& fingerprint) {
    if (!fingerprint.taken) return "none";
    char digits[33];
    // Zero padding keeps each half at 16 digits: a low half of 255 ends in 00ff.
    std::snprintf(digits, sizeof digits, "%016llx%016llx",
                  static_cast<unsigned long long>(fingerprint.high),
                  static_cast<unsigned long long>(fingerprint.low));
    return std::string(kPrefix) + digits;
}

bool read_fingerprint(std::string_view text, Fingerprint& fingerprint) {
    if (text == "none") {
        fingerprint = Fingerprint{};
        return true;
    }
    // Exactly 9 + 32 = 41 characters, so the loop stays inside text.
    if (!text.starts_with(kPrefix) || text.size() != kPrefix.size() + 32) return false;
    std::uint64_t halves[2] = {0, 0};
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = text[kPrefix.size() + i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        // Digits 0 to 15 fill the high half, 16 to 31 the low; 'a' then '3' gives 10 * 16 + 3 =
        // 163.
        std::uint64_t& half = halves[i / 16];
        half = half << 4 | static_cast<std::uint64_t>(digit);
    }
    fingerprint = Fingerprint{halves[0], halves[1], true};
    return true;
}

// Owns the xxHash state; a copy would free it twice.
struct Hasher::State {
    XXH3_state_t* xxh = XXH3_createState();
    State() {
        if (xxh == nullptr) throw std::bad_alloc();
        XXH3_128bits_reset(xxh);
    }
    ~State() { XXH3_freeState(xxh); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

Hasher::Hasher() : state_(std::make_unique<State>()) {}
// Defaulted here, where State is complete, as unique_ptr needs to delete it.
Hasher::~Hasher() = default;
Hasher::Hasher(Hasher&&) noexcept = default;
Hasher& Hasher::operator=(Hasher&&) noexcept = default;

void Hasher::add(const void* bytes, std::size_t count) {
    if (count > 0) XXH3_128bits_update(state_->xxh, bytes, count);
}

Fingerprint Hasher::fingerprint() const { return of(XXH3_128bits_digest(state_->xxh)); }

Fingerprint fingerprint_of(std::string_view bytes) {
    return of(XXH3_128bits(bytes.data(), bytes.size()));
}

Fingerprint fingerprint_of_file(const std::string& name) {
    errno = 0;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) throw NameError(name + ": cannot be read (" + std::strerror(errno) + ")");
    Hasher hasher;
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        hasher.add(block, got);
    // fread returns 0 at the end and on an error alike; ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    // Saved first, since fclose may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) throw NameError(name + ": cannot be read (" + std::strerror(error) + ")");
    return hasher.fingerprint();
}

}  // namespace model
