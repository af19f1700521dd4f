// The functions of CHOLMOD and UMFPACK that the factorisations call, from libraries opened when
// the first factorisation is made rather than linked to the program. Their BLAS (OpenBLAS, as
// Debian installs it) starts a pool of threads when it is loaded, one per core less one: linked,
// every run of the program would start that pool, the standard run that never factorises too.
//
// Opened here, the factorisation runs on one thread, the caller's: OpenBLAS is loaded with one
// thread (no pool) and OpenMP, which CHOLMOD uses for some copies, with a limit of one thread.
// On two cores shared with other work a second BLAS thread made Newton's method on a 300 x 300 mesh
// slower, not quicker, and more so under heavier load (bench/newton times such runs), and each
// thread costs 8 MiB of stack and a 128 MiB BLAS buffer of address space. The settings are
// made through the environment that the libraries read when they load, and the earlier values
// are put back afterwards.
#pragma once

#include <cholmod.h>
#include <umfpack.h>

namespace NLP {

struct SuiteSparse {
    decltype(&::cholmod_start) cholmod_start;
    decltype(&::cholmod_finish) cholmod_finish;
    decltype(&::cholmod_analyze_p) cholmod_analyze_p;
    decltype(&::cholmod_factorize_p) cholmod_factorize_p;
    decltype(&::cholmod_solve2) cholmod_solve2;
    decltype(&::cholmod_free_dense) cholmod_free_dense;
    decltype(&::cholmod_free_factor) cholmod_free_factor;
#if CABLENET_CHOLMOD_PARTITION
    decltype(&::cholmod_metis) cholmod_metis;  // null where the library has no Partition module
#endif
    decltype(&::umfpack_di_defaults) umfpack_di_defaults;
    decltype(&::umfpack_di_symbolic) umfpack_di_symbolic;
    decltype(&::umfpack_di_numeric) umfpack_di_numeric;
    decltype(&::umfpack_di_solve) umfpack_di_solve;
    decltype(&::umfpack_di_free_numeric) umfpack_di_free_numeric;
    decltype(&::umfpack_di_free_symbolic) umfpack_di_free_symbolic;
};

// The functions, the libraries opened on the first call. Throws std::bad_alloc when there is no
// room for the libraries and the BLAS buffer (so that a run under a memory limit ends with
// STORAGE_ERROR at once, where OpenBLAS would try its map again for ever), and
// std::runtime_error naming the library when one cannot be opened for another reason.
const SuiteSparse& suitesparse();

}  // namespace NLP
