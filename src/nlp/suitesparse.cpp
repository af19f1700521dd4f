#include "nlp/suitesparse.hpp"

#include <dlfcn.h>
#include <sys/mman.h>

#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "nlp/signals.hpp"

namespace NLP {

namespace {

// An environment variable set for as long as this lives, then given its earlier value again.
class Setting {
  public:
    Setting(const char* name, const char* value) : name_(name) {
        if (const char* earlier = std::getenv(name)) earlier_ = earlier;
        ::setenv(name, value, 1);
    }
    ~Setting() {
        if (earlier_) {
            ::setenv(name_, earlier_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

  private:
    const char* name_;
    std::optional<std::string> earlier_;
};

// The loader's reason for a library it could not map is the only sign of a full address space.
[[noreturn]] void unopened(const char* library) {
    const char* reason = ::dlerror();
    const std::string_view why = reason == nullptr ? "" : reason;
    if (why.find("failed to map segment") != std::string_view::npos ||
        why.find("Cannot allocate memory") != std::string_view::npos)
        throw std::bad_alloc();
    throw std::runtime_error(std::string(library) + " cannot be opened: " + std::string(why));
}

template <class F>
void find(void* library, const char* library_name, const char* name, F& function) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    if (function == nullptr)
        throw std::runtime_error(std::string(library_name) + " has no " + name);
}

// OpenBLAS maps a working buffer of 128 MiB for a thread on the thread's first call (0.3 on
// x86-64, measured), keeps it for later calls, and where the map fails tries it again for ever.
// Made now, on a call of no cost, right after the room for it has been found free, the buffer
// cannot be refused later, when the factor may have taken the room: the failure is then
// CHOLMOD's or UMFPACK's own, an out-of-memory status. The room asked is the buffer and what
// else the call maps or allocates, with some to spare.
constexpr std::size_t blas_room = std::size_t{160} << 20;

void make_blas_buffer(void* library) {
    using Potrf = void (*)(const char*, const int*, double*, const int*, int*);
    Potrf potrf = nullptr;
    find(library, CABLENET_CHOLMOD_SONAME, "dpotrf_", potrf);
    void* room =
        ::mmap(nullptr, blas_room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) throw std::bad_alloc();
    ::munmap(room, blas_room);
    double a = 1.0;
    const int n = 1;
    int info = 0;
    potrf("L", &n, &a, &n, &info);
}

SuiteSparse open() {
    // The libraries' threads, were they given any, would start with the signals held. The
    // environment is changed here on the understanding that no other thread of the program
    // reads it.
    const HeldSignals held;
    const Setting blas_threads("OPENBLAS_NUM_THREADS", "1");
    const Setting openmp_threads("OMP_THREAD_LIMIT", "1");
    void* cholmod = ::dlopen(CABLENET_CHOLMOD_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (cholmod == nullptr) unopened(CABLENET_CHOLMOD_SONAME);
    void* umfpack = ::dlopen(CABLENET_UMFPACK_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (umfpack == nullptr) unopened(CABLENET_UMFPACK_SONAME);
    SuiteSparse s{};
    const char* c = CABLENET_CHOLMOD_SONAME;
    find(cholmod, c, "cholmod_start", s.cholmod_start);
    find(cholmod, c, "cholmod_finish", s.cholmod_finish);
    find(cholmod, c, "cholmod_analyze_p", s.cholmod_analyze_p);
    find(cholmod, c, "cholmod_factorize_p", s.cholmod_factorize_p);
    find(cholmod, c, "cholmod_solve2", s.cholmod_solve2);
    find(cholmod, c, "cholmod_free_dense", s.cholmod_free_dense);
    find(cholmod, c, "cholmod_free_factor", s.cholmod_free_factor);
#if CABLENET_CHOLMOD_PARTITION
    s.cholmod_metis =
        reinterpret_cast<decltype(s.cholmod_metis)>(::dlsym(cholmod, "cholmod_metis"));
#endif
    const char* u = CABLENET_UMFPACK_SONAME;
    find(umfpack, u, "umfpack_di_defaults", s.umfpack_di_defaults);
    find(umfpack, u, "umfpack_di_symbolic", s.umfpack_di_symbolic);
    find(umfpack, u, "umfpack_di_numeric", s.umfpack_di_numeric);
    find(umfpack, u, "umfpack_di_solve", s.umfpack_di_solve);
    find(umfpack, u, "umfpack_di_free_numeric", s.umfpack_di_free_numeric);
    find(umfpack, u, "umfpack_di_free_symbolic", s.umfpack_di_free_symbolic);
    make_blas_buffer(cholmod);
    return s;
}

}  // namespace

// The libraries stay open until the program ends. Should the first opening fail, the next call
// tries again.
const SuiteSparse& suitesparse() {
    static const SuiteSparse functions = open();
    return functions;
}

}  // namespace NLP
