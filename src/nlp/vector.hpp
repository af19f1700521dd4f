// Checked 1-based tables: the Vector of reals that the library works on, and the same
// discipline for the program's tables of records. Every access is checked in every build;
// a failed check names the place of the access and the index and bounds that failed.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

#include "nlp/error.hpp"

namespace NLP {

// Zeroed storage for count entries of size bytes. Large blocks are mapped straight from the
// system: their pages are zero and cost nothing until first written, whatever allocator (or
// sanitizer) the program runs with. Throws std::bad_alloc when the memory cannot be had.
inline void* zeroed_storage(std::size_t count, std::size_t size) {
    const std::size_t bytes = count * size;
    if (bytes < (std::size_t{1} << 20)) {
        void* block = std::calloc(count, size);
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    // Large pages where the system offers them: a net of a million nodes walks tables of tens
    // of megabytes, and each small page costs a fault on first touch and a TLB entry on every
    // pass. Only a hint; nothing depends on it being taken.
    if (bytes >= (std::size_t{4} << 20)) madvise(block, bytes, MADV_HUGEPAGE);
    return block;
}

inline void release_storage(void* block, std::size_t count, std::size_t size) {
    if (block == nullptr) return;
    const std::size_t bytes = count * size;
    if (bytes < (std::size_t{1} << 20)) {
        std::free(block);
    } else {
        munmap(block, bytes);
    }
}

// A table with bounds 1..length. Until it is created it is absent, and any access fails.
// Storage comes zeroed and untouched: a table of millions of entries costs nothing until its
// pages are written, so a count far beyond what a file really holds fails on the file, not on
// the machine's memory. Entries are plain records whose all-zero bytes are their start value.
template <class T>
class Array {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "Array holds plain records only");

  public:
    Array() = default;
    // Creates the table with bounds 1..count, every entry zero; empty when count <= 0.
    explicit Array(int count) : created_(true) {
        if (count > 0) {
            data_ = static_cast<T*>(zeroed_storage(static_cast<std::size_t>(count), sizeof(T)));
            length_ = count;
        }
    }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    Array(Array&& other) noexcept { swap(other); }
    Array& operator=(Array&& other) noexcept {
        Array(std::move(other)).swap(*this);
        return *this;
    }
    ~Array() { release_storage(data_, static_cast<std::size_t>(length_), sizeof(T)); }

    bool created() const { return created_; }
    // The upper bound: the table holds entries 1..length().
    int length() const { return length_; }
    // Entry i is data()[i - 1]: for loops that have checked their whole range once.
    T* data() { return data_; }
    const T* data() const { return data_; }
    // Checks that entries 1..n exist (none are needed when n <= 0) and returns data(): one
    // check for a whole loop over them.
    T* upto(int n, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        if (n > length_) [[unlikely]]
            check(n, file, line);
        return data_;
    }
    const T* upto(int n, const char* file = __builtin_FILE(), int line = __builtin_LINE()) const {
        if (n > length_) [[unlikely]]
            check(n, file, line);
        return data_;
    }

    T& operator()(int i, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        check(i, file, line);
        return data_[i - 1];
    }
    const T& operator()(int i, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE()) const {
        check(i, file, line);
        return data_[i - 1];
    }

  private:
    void check(int i, const char* file, int line) const {
        if (static_cast<unsigned>(i) - 1u >= static_cast<unsigned>(length_)) [[unlikely]] {
            if (!created_) absent_failure(file, line);
            index_failure(file, line, i, 1, length_);
        }
    }
    void swap(Array& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(length_, other.length_);
        std::swap(created_, other.created_);
    }

    T* data_ = nullptr;
    int length_ = 0;
    bool created_ = false;
};

using Vector = Array<double>;

// A fixed-size 1-based array inside a record (the two end nodes of an element, the three
// components of a direction), checked like the tables.
template <class T, int N>
struct Fixed {
    T entries[static_cast<std::size_t>(N)];

    T& operator()(int i, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        if (static_cast<unsigned>(i) - 1u >= static_cast<unsigned>(N)) [[unlikely]]
            index_failure(file, line, i, 1, N);
        return entries[i - 1];
    }
    const T& operator()(int i, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE()) const {
        if (static_cast<unsigned>(i) - 1u >= static_cast<unsigned>(N)) [[unlikely]]
            index_failure(file, line, i, 1, N);
        return entries[i - 1];
    }
};

}  // namespace NLP
